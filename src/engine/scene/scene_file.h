#pragma once
// Scene and template files: YAML written for a person. A file holds a node, or a list of
// nodes under `nodes:` (a scene). A node:
//
//   - name: MedicineBowlTool
//     use: kit/tool                 # starts from that template, then applies what follows
//     at: [-600, 0]                 # local position ([x, y] or [x, y, z]); on a node with a
//                                   # rect, the offset from its anchors
//     rotation: 30                  # z degrees, or [x, y, z]
//     scale: 0.5                    # or [x, y] / [x, y, z]
//     active: false
//     tag: Canvas
//     layer: 5
//     rect: {anchors: [0, 0, 1, 1], pivot: [0.5, 0.5], size: [200, 80]}
//     CollisionTriggerTool: {colliders: [Patient/Mouth], onHover: GameView.OnToolMedicineBowlHover}
//     children: [...]
//
// Component keys are registered type names; `enabled: false` inside one starts it disabled.
// `repeat: 15` makes fifteen copies of a node; inside it, text in braces is worked out with
// i (0-based) and n (1-based) and + - * / %: name: "Icon{n}", at: ["{i % 5 * 90 - 180}", 0].
// References are paths from the file's root node ("Bottom/Tool"), from the owner ("./Arrow",
// "../Panel") or from the running scene ("/Canvas"). Keys other modules understand (a picture,
// say) are added with AddNodeKey. Every fault names the file and line.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace eng {

struct NodeSpec;

// Reads a file by its path in the data folder; nothing when it is missing.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

class SceneFiles {
public:
    SceneFiles(FileReader reader, std::string templateFolder = "templates", std::string sceneFolder = "scenes");
    ~SceneFiles();

    // A template by name ("MakeMedicinePopup", "kit/tool"), instantiated under parent (or as a
    // root of the active scene); woken and enabled before it returns. nullptr when it fails.
    Node* Make(const std::string& templateName, Node* parent = nullptr);
    bool HasTemplate(const std::string& templateName);
    // Fills a scene from scenes/<name>.yaml; the world then wakes it.
    bool BuildScene(const std::string& name, Scene& scene);
    // Parses text as a file named `file`, for tests and tools; roots are left detached.
    std::vector<std::unique_ptr<Node>> BuildFromText(const std::string& text, const std::string& file);

    // A node key that another module understands: handler(node, value, context).
    using NodeKey = std::function<void(Node*, const YAML::Node&, LoadContext&)>;
    static void AddNodeKey(std::string key, NodeKey handler);

    // Errors of the last build, "file:line: message"; each is also logged.
    const std::vector<std::string>& errors() const { return errors_; }
    void ClearCache();

    struct Parsed;

private:
    std::shared_ptr<Parsed> Load(const std::string& path);
    std::vector<std::unique_ptr<Node>> Build(const Parsed& parsed);
    FileReader reader_;
    std::string templateFolder_, sceneFolder_;
    std::map<std::string, std::shared_ptr<Parsed>> cache_;
    std::vector<std::string> errors_;
    // The copies a repeat makes have no place in the file; each remembers its original's line.
    std::vector<std::pair<YAML::Node, int>> copiedLines_;
    friend class FileContext;
};

}  // namespace eng
