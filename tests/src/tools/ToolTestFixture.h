#pragma once
// A launch with just what a tool needs: a main camera in the ear canal (or before the outer
// ear), the canal's wall on the model layer, the dialog manager's UI parent for hint markers,
// and small tool, skin and obstacle templates of the test's own. The finger is driven through
// ProcessPress and ProcessDrag with pointer events carrying a position and a delta, as the
// touch surface delivers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/EarMesh.h"
#include "engine/assets/Mesh.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/LevelGld.h"
#include "src/tools/GameToolHandler.h"
#include "src/ui/NuvDialogManager.h"
#include "tests/support/GameTestFixture.h"

class ToolTestFixture : public GameTestFixture {
  protected:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1366;

    void SetUp() override {
        GameTestFixture::SetUp();
        UseResourceCopy({});
        oto::Screen::SetSize(kWidth, kHeight);
        WriteResource("GameTipCirclePrefab.prefab.json", R"({"name": "GameTipCirclePrefab"})");
        oto::GameObject* ui = oto::GameObject::Create("UiParent");
        ui->AddComponent<NuvFramework::NuvDialogManager>()->uiParent = ui;
        uiParent = ui;
    }

    // The in-canal camera and the canal's wall (layer 4).
    void BuildCanal() {
        MakeCamera({3.28f, 65.26f, -66.24f});
        oto::GameObject* canal = oto::GameObject::Create("EarInModel");
        canal->SetActive(false);
        canal->SetLayer(4);
        canal->transform()->SetPosition(oto::procedural::kEarCanalOpening);
        oto::procedural::EarCanalParams params;
        params.bend = 0;
        params.wallNoise = 0;
        canal->AddComponent<oto::MeshCollider>()->sharedMesh =
            std::make_shared<oto::Mesh>(oto::procedural::EarCanalMesh(params));
        canal->SetActive(true);
    }
    // The camera before the outer ear.
    void BuildOuterEar() { MakeCamera({0.5f, 65.11f, -6.42f}); }

    oto::Camera* MakeCamera(const oto::Vector3& pPosition) {
        // The camera's local z is the outer-ear push-in, so it stands at the origin of its rig.
        oto::GameObject* rig = oto::GameObject::Create("CameraRoot");
        rig->transform()->SetPosition(pPosition);
        oto::GameObject* go = oto::GameObject::Create("MainCamera");
        go->transform()->SetParent(rig->transform(), false);
        go->SetTag("MainCamera");
        go->transform()->SetLocalEulerAngles({0, 180, 0});
        camera = go->AddComponent<oto::Camera>();
        camera->fieldOfView = 60;
        return camera;
    }

    // A tool template: the handler class with its fields, a skin parent and a trigger tip.
    void WriteTool(ToolType pType, const std::string& pHandler, const std::string& pTip,
                   const std::string& pExtraFields = "", float pTipRadius = 0.35f) {
        const std::string name = "Tool_" + std::string(ToolTypeName(pType)) + "_001";
        WriteResource(name + ".prefab.json", R"({"name": ")" + name + R"(", "components": [{"type": ")" +
                                                 pHandler + R"(", "PrefabRoot": {"ref": "SkinRoot"})" +
                                                 pExtraFields + R"(}],
              "children": [{"name": "SkinRoot"},
                           {"name": "Tip", )" + pTip +
                                                 R"(
                            "components": [{"type": "SphereCollider", "radius": )" +
                                                 std::to_string(pTipRadius) + R"(, "isTrigger": true},
                                           {"type": "GameToolCollider"}]}]})");
    }
    void WriteSkin(ToolType pType, int pIndex, const std::string& pChildren = "[]") {
        char path[64];
        std::snprintf(path, sizeof path, "_Skins/%s_%03d.prefab.json",
                      std::string(ToolTypeName(pType)).c_str(), pIndex);
        WriteResource(path, R"({"name": "Skin", "children": )" + pChildren + "}");
    }
    // An obstacle node: handler, a collider on its visible root, at a world position.
    // With pColliderOnRoot the collider goes with the visible part (moved, scaled or hidden by
    // the tools); otherwise it stays on the obstacle's own object.
    static std::string ObstacleNode(const std::string& pName, const oto::Vector3& p, float pRadius = 0.3f,
                                    bool pColliderOnRoot = true) {
        const std::string collider =
            R"({"type": "SphereCollider", "radius": )" + std::to_string(pRadius) + "}";
        return R"({"name": ")" + pName + R"(", "layer": 8, "transform": {"localPosition": [)" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
               R"(]}, "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Root"}})" +
               (pColliderOnRoot ? "" : ", " + collider) + R"(],
                 "children": [{"name": "Root", "layer": 8, "components": [)" +
               (pColliderOnRoot ? collider : "") +
               R"(], "children": [{"name": "Look", "children": [{"name": "A"}, {"name": "B"}]}]}]})";
    }

    GameToolHandler* MakeTool(ToolType pType) {
        GameToolHandler* tool = GameToolHandler::Create(pType, nullptr);
        if (tool != nullptr) tool->InitObstacles(level);
        return tool;
    }

    // One finger event as the touch surface sends it.
    oto::PointerEventData Event(const oto::Vector2& pDelta) {
        oto::PointerEventData data(nullptr);
        finger += pDelta;
        data.position = finger;
        data.delta = pDelta;
        data.pressPosition = finger;
        return data;
    }
    // Drag moves of pDelta, a frame each, until pDone holds; the number of moves, or -1.
    int DragUntil(GameToolHandler& pTool, const oto::Vector2& pDelta, const std::function<bool()>& pDone,
                  int pMaxMoves) {
        for (int i = 1; i <= pMaxMoves; ++i) {
            pTool.ProcessDrag(1, Event(pDelta));
            Step();
            if (pDone()) return i;
        }
        return -1;
    }
    void ShowTool(GameToolHandler& pTool) {
        pTool.Show(0);
        Step(25);  // the fly-in takes 0.3 s
        pTool.ProcessPress(true, Event({0, 0}));
        pTool.ProcessDrag(0, Event({0, 0}));
        Step();
    }

    oto::GameObject* uiParent = nullptr;
    oto::Camera* camera = nullptr;
    LevelGld level{1};
    oto::Vector2 finger{kWidth / 2.0f, kHeight / 2.0f};
};
