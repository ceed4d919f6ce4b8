/*
 * Turns the two records into JSON text and back, touching no file. Both parsers follow one path:
 * the output is cleared, the text is parsed, a wrong outermost shape ends in Invalid, and after
 * that a bad entry or field only marks the check Damaged while the rest is still read. The writers
 * go the other way: the rewards are assembled by hand, the models through a JSON document that
 * keeps its key order.
 */
#include "src/data/RecordCodec.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "src/data/GldValue.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Check = RecordCodec::Check;
using Status = RecordCodec::Status;

// Only the first call changes the check. Once it is Damaged, later problems are ignored, so
// Problem names the earliest one met.
void NoteDamage(Check& pCheck, const std::string& pProblem) {
    if (pCheck.Result == Status::Good) {
        pCheck.Result = Status::Damaged;
        pCheck.Problem = pProblem;
    }
}

Check Invalid(std::string pProblem) {
    return {Status::Invalid, std::move(pProblem)};
}

// An integer that fits an int, or nothing. The unsigned case comes first because the library also
// answers true to is_number_integer for unsigned values. 3000000000 is above 2147483647 and gives
// nothing, -5 passes through the signed branch, and 10.0 is a floating-point value and gives
// nothing.
std::optional<int> AsInt(const json& pValue) {
    if (pValue.is_number_unsigned()) {
        const auto value = pValue.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(value);
        }
        return std::nullopt;
    }
    if (pValue.is_number_integer()) {
        const auto value = pValue.get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return std::nullopt;
}

// A syntax error gives a discarded value instead of an exception, so callers test is_discarded
// first.
json ParseJson(std::string_view pText) {
    return json::parse(pText.begin(), pText.end(), nullptr, /*allow_exceptions=*/false);
}

// Invalid UTF-8 (from a damaged table cell) is written as U+FFFD rather than failing the write.
template <class J>
std::string Dump(const J& pDocument) {
    return pDocument.dump(-1, ' ', false, json::error_handler_t::replace);
}

// An absent key leaves pField as it was, without a note. A value of another type, null included,
// also leaves it but marks the damage. Types other than bool and int take the string branch.
template <class T>
void ReadField(const json& pObject, const char* pKey, T& pField, Check& pCheck) {
    const auto it = pObject.find(pKey);
    if (it == pObject.end()) {
        return;
    }
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            pField = it->template get<bool>();
            ok = true;
        }
    } else if constexpr (std::is_same_v<T, int>) {
        if (const auto value = AsInt(*it)) {
            pField = *value;
            ok = true;
        }
    } else {
        if (it->is_string()) {
            pField = it->template get<std::string>();
            ok = true;
        }
    }
    if (!ok) {
        NoteDamage(pCheck, std::string("the model key \"") + pKey + "\" holds " + it->type_name());
    }
}

}  // namespace

Check RecordCodec::ParseLevelRewards(std::string_view pText, LevelRewards& pOut) {
    pOut.clear();
    try {
        const json document = ParseJson(pText);
        if (document.is_discarded()) {
            return Invalid("not JSON");
        }
        if (!document.is_object()) {
            return Invalid(std::string("a JSON ") + document.type_name() + " instead of an object");
        }
        Check check;
        // The document keeps its keys sorted as text, so "10" comes before "2". In
        // {"1":10,"2":"12","x":5} only level 1 is kept, and Problem names the entry "2".
        for (const auto& [key, value] : document.items()) {
            const std::optional<int> level = GldValue::ParseInt(key);
            const std::optional<int> reward = AsInt(value);
            if (!level || !reward) {
                NoteDamage(check, "the entry \"" + key + "\" is not a level with an integer reward");
                continue;
            }
            // Different key texts can mean the same level: " 1" sorts before "1", so the value of
            // "1" is the one that stays.
            pOut[*level] = *reward;
        }
        return check;
    } catch (const std::exception& e) {
        // Entries read before the exception are removed, so Invalid comes with an empty output.
        pOut.clear();
        return Invalid(e.what());
    }
}

std::string RecordCodec::WriteLevelRewards(const LevelRewards& pRewards) {
    // Written straight out, in one pass: the map's keys are unique and already in level order.
    std::string text;
    // Two braces plus an estimate of 12 characters an entry; "100":1000 with its comma takes 11.
    // Longer entries merely make the string grow.
    text.reserve(2 + pRewards.size() * 12);
    text += '{';
    for (const auto& [level, reward] : pRewards) {
        // A length of 1 means that only the opening brace is there, so the first entry gets no
        // comma. An empty map gives {}.
        if (text.size() > 1) text += ',';
        text += '"';
        text += std::to_string(level);
        text += "\":";
        text += std::to_string(reward);
    }
    text += '}';
    return text;
}

Check RecordCodec::ParseModels(std::string_view pText, std::vector<ModelGld>& pOut) {
    pOut.clear();
    try {
        const json document = ParseJson(pText);
        if (document.is_discarded()) {
            return Invalid("not JSON");
        }
        if (!document.is_array()) {
            return Invalid(std::string("a JSON ") + document.type_name() + " instead of an array");
        }
        Check check;
        for (const json& element : document) {
            if (!element.is_object()) {
                NoteDamage(check, std::string("an element is a ") + element.type_name() + ", not a model");
                continue;
            }
            // A fresh model for each element, so a missing key gets the struct's default and not
            // the previous element's value. An element with a ModelPrefab and "Price":"5" is kept
            // with Price 0 and marks the damage.
            ModelGld model;
            ReadField(element, "IsSelect", model.IsSelect, check);
            ReadField(element, "Id", model.Id, check);
            ReadField(element, "ModelPrefab", model.ModelPrefab, check);
            ReadField(element, "Group", model.Group, check);
            ReadField(element, "Order", model.Order, check);
            ReadField(element, "RvLock", model.RvLock, check);
            ReadField(element, "Price", model.Price, check);
            ReadField(element, "Category", model.Category, check);
            // A model is known by its resource: without one it can be neither shown nor matched,
            // and written back it would be a blank entry.
            if (model.ModelPrefab.empty()) {
                NoteDamage(check, "a model without its resource name is dropped");
                continue;
            }
            pOut.push_back(std::move(model));
        }
        return check;
    } catch (const std::exception& e) {
        pOut.clear();
        return Invalid(e.what());
    }
}

std::string RecordCodec::WriteModels(const std::vector<ModelGld>& pModels) {
    // The ordered document writes keys as they are inserted, so the order of the assignments below
    // is the order in the text; the plain json type would sort them.
    ordered_json document = ordered_json::array();
    for (const ModelGld& model : pModels) {
        ordered_json entry = ordered_json::object();
        entry["IsSelect"] = model.IsSelect;
        entry["Id"] = model.Id;
        entry["ModelPrefab"] = model.ModelPrefab;
        entry["Group"] = model.Group;
        entry["Order"] = model.Order;
        entry["RvLock"] = model.RvLock;
        entry["Price"] = model.Price;
        entry["Category"] = model.Category;
        document.push_back(std::move(entry));
    }
    return Dump(document);
}
