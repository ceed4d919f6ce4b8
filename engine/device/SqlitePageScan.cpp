/*
 * Salvages records by visiting the file's pages in order instead of walking a tree from its root,
 * so a broken interior page does not hide the leaves below it. ScanLeafRecords takes the page size
 * from the file header, finds each leaf's cells, joins a payload's local part with its overflow
 * pages and hands the whole to ParseRecord. A cell that fails a check is dropped and the scan goes
 * on. Leaf pages that no tree links any more are read too, so outdated rows can turn up, and a
 * record does not say which table or index it came from.
 */
#include "engine/device/SqlitePageScan.h"

#include <cstring>
#include <optional>

namespace oto {
namespace {

// A big-endian unsigned number of n bytes at p.
std::uint64_t BigEndian(const unsigned char* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// SQLite's variable-length integer at pos, within end; the position after it, or nothing.
std::optional<std::uint64_t> Varint(std::string_view s, size_t& pos, size_t end) {
    // Seven bits come from each of the first eight bytes, whose top bit says that more follow; a
    // ninth byte gives all eight, for 64 in total. 0x81 0x00 reads as (1 << 7) | 0 = 128.
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= end) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[pos++]);
        if (i == 8) return (v << 8) | b;
        v = (v << 7) | (b & 0x7f);
        if ((b & 0x80) == 0) return v;
    }
    return v;
}

// A record's columns from its whole payload; nothing when it does not parse.
std::optional<ScannedRecord> ParseRecord(std::string_view payload) {
    size_t pos = 0;
    const auto headerSize = Varint(payload, pos, payload.size());
    if (!headerSize || *headerSize < 1 || *headerSize > payload.size()) return std::nullopt;
    std::vector<std::uint64_t> types;
    // The header size counts its own varint, so the column types fill what is left of it; a size
    // of 1 gives a record with no columns.
    while (pos < *headerSize) {
        const auto t = Varint(payload, pos, *headerSize);
        if (!t || *t == 10 || *t == 11) return std::nullopt;
        types.push_back(*t);
    }
    size_t body = *headerSize;
    ScannedRecord record;
    for (std::uint64_t t : types) {
        ScannedValue v;
        static constexpr int kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
        if (t == 0) {
            v.kind = ScannedValue::Kind::Null;
        } else if (t <= 6) {
            const int n = kIntBytes[t];
            if (body + n > payload.size()) return std::nullopt;
            // One byte 0xFF gives raw 255 and, once sign-extended, -1. Eight bytes already fill
            // the word, and a shift by 64 would be undefined.
            std::uint64_t raw = BigEndian(reinterpret_cast<const unsigned char*>(payload.data()) + body, n);
            // Sign-extend from n bytes.
            if (n < 8 && (raw & (std::uint64_t{1} << (n * 8 - 1))) != 0) raw |= ~std::uint64_t{0} << (n * 8);
            v.kind = ScannedValue::Kind::Int;
            v.i = static_cast<std::int64_t>(raw);
            body += n;
        } else if (t == 7) {
            if (body + 8 > payload.size()) return std::nullopt;
            const std::uint64_t raw = BigEndian(reinterpret_cast<const unsigned char*>(payload.data()) + body, 8);
            std::memcpy(&v.f, &raw, sizeof v.f);
            v.kind = ScannedValue::Kind::Float;
            body += 8;
        } else if (t == 8 || t == 9) {
            v.kind = ScannedValue::Kind::Int;
            v.i = t == 8 ? 0 : 1;
        } else {
            // Type 17 is text of (17 - 13) / 2 = 2 bytes, type 18 a blob of (18 - 12) / 2 = 3
            // bytes.
            const size_t n = static_cast<size_t>((t - (t % 2 == 0 ? 12 : 13)) / 2);
            if (body + n > payload.size()) return std::nullopt;
            v.kind = t % 2 == 0 ? ScannedValue::Kind::Blob : ScannedValue::Kind::Text;
            v.bytes.assign(payload.substr(body, n));
            body += n;
        }
        record.push_back(std::move(v));
    }
    return record;
}

}  // namespace

std::vector<ScannedRecord> ScanLeafRecords(std::string_view pFile) {
    std::vector<ScannedRecord> records;
    if (pFile.size() < 100 || pFile.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) return records;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pFile.data());
    size_t pageSize = BigEndian(bytes + 16, 2);
    // 65536 does not fit the two-byte field, so the format stores it as 1.
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return records;
    const size_t usable = pageSize - bytes[20];
    if (usable < 480) return records;
    const size_t pages = pFile.size() / pageSize;

    for (size_t page = 0; page < pages; ++page) {
        const size_t base = page * pageSize;
        // The first page begins with the 100-byte file header; cell offsets still count from the
        // page's start, which is why they are added to base.
        const size_t header = page == 0 ? base + 100 : base;
        const unsigned char type = bytes[header];
        const bool tableLeaf = type == 0x0D;
        if (type != 0x0D && type != 0x0A) continue;
        const size_t cells = BigEndian(bytes + header + 3, 2);
        const size_t pointers = header + 8;
        if (pointers + cells * 2 > base + pageSize) continue;
        // The most of a payload kept on the page, and the least when it overflows.
        const size_t maxLocal = tableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
        const size_t minLocal = (usable - 12) * 32 / 255 - 23;
        for (size_t c = 0; c < cells; ++c) {
            size_t pos = base + BigEndian(bytes + pointers + c * 2, 2);
            const size_t end = base + usable;
            if (pos < pointers + cells * 2 || pos >= end) continue;
            const auto payloadSize = Varint(pFile, pos, end);
            if (!payloadSize || *payloadSize > (std::uint64_t{1} << 30)) continue;
            if (tableLeaf && !Varint(pFile, pos, end)) continue;  // the rowid
            std::string payload;
            const size_t total = static_cast<size_t>(*payloadSize);
            size_t local = total;
            if (total > maxLocal) {
                // With 4096 usable bytes, a table payload of 5000 keeps 489 + 4511 % 4092 = 908
                // bytes here and fills exactly one overflow page with the other 4092. A payload of
                // 4100 would come to 4100, above the limit of 4061, so it keeps 489.
                local = minLocal + (total - minLocal) % (usable - 4);
                if (local > maxLocal) local = minLocal;
            }
            if (pos + local > end) continue;
            payload.assign(pFile.substr(pos, local));
            if (local < total) {
                // Follow the overflow chain: each page gives its next page's number, then data.
                if (pos + local + 4 > end) continue;
                std::uint64_t next = BigEndian(bytes + pos + local, 4);
                size_t hops = 0;
                // A page number of zero ends the chain, and the hop count stops a chain that loops
                // back on itself.
                while (payload.size() < total && next >= 1 && next <= pages && hops++ < pages) {
                    const size_t o = (next - 1) * pageSize;
                    next = BigEndian(bytes + o, 4);
                    const size_t take = std::min(total - payload.size(), usable - 4);
                    payload.append(pFile.substr(o + 4, take));
                }
                if (payload.size() < total) continue;
            }
            if (auto record = ParseRecord(payload)) records.push_back(std::move(*record));
        }
    }
    return records;
}

}  // namespace oto
