/*
 * Turns YAML scene and template files into trees of live nodes in two stages. Load reads a file,
 * and Parser turns it into NodeSpec records, expanding repeats and merging in templates named by
 * use; the result is cached by path. Build then makes nodes and components from the records and
 * applies their values in fixed passes. Values travel as a Source with their file and scope, which
 * FileContext needs for error positions and for finding the node a path means. Those context
 * fields are shared state and must be set before a value is read.
 */
#include "engine/scene/scene_file.h"

#include <cctype>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

namespace {

struct Source {
    YAML::Node value;
    std::shared_ptr<const std::string> file;
    // 0 means the file itself; higher numbers stand for files pulled in by use, so a path inside a
    // template is looked up in that template.
    int scope = 0;

    Source() = default;
    Source(YAML::Node v, std::shared_ptr<const std::string> f, int s)
        : value(std::move(v)), file(std::move(f)), scope(s) {}
    Source(const Source&) = default;
    // A YAML node's own assignment writes through into the node it refers to, which belongs to a
    // cached template: one use that overrides a value would change it for every later use.
    // Assigning a source points it at the other value instead.
    Source& operator=(const Source& other) {
        value.reset(other.value);
        file = other.file;
        scope = other.scope;
        return *this;
    }
};

struct CompSpec {
    std::string type;
    Source at;
    std::optional<bool> enabled;
    std::vector<std::pair<std::string, Source>> fields;
};

// Build applies these keys in this order, whatever their order in the file. rect has to precede
// at: only then does at find a new rectangle and set its anchor offset too. active is left out
// because it is applied in a last pass of its own.
const char* const kNodeKeys[] = {"tag", "layer", "rect", "at", "rotation", "scale"};

}  // namespace

struct NodeSpec {
    std::string name = "Node";
    Source at;
    std::vector<std::pair<std::string, Source>> props;
    std::vector<CompSpec> comps;
    std::vector<NodeSpec> children;
    int scopeRoot = -1;  // the root of an included file: its references start here
    // The roots of the files that file includes at its own root (a template on a template).
    std::vector<int> innerScopeRoots;
};

struct SceneFiles::Parsed {
    std::vector<NodeSpec> roots;
    int scopeCount = 1;
    bool ok = true;
};

namespace {

// A function-local static exists from the first call on, so handlers can be registered from static
// initialisers of other files, whatever order those run in.
std::map<std::string, SceneFiles::NodeKey>& NodeKeys() {
    static std::map<std::string, SceneFiles::NodeKey> keys;
    return keys;
}

std::string Where(const Source& s, const std::vector<std::pair<YAML::Node, int>>& copiedLines) {
    std::string file = s.file ? *s.file : "?";
    if (!s.value) return file;
    int line = s.value.Mark().line;
    for (auto& [copy, original] : copiedLines)
        if (copy.is(s.value)) line = original;
    return line >= 0 ? file + ":" + std::to_string(line + 1) : file;
}

// Pairs each node of a repeat's copy with the line of the node it was copied from.
void RecordCopiedLines(const YAML::Node& original, const YAML::Node& copy,
                       std::vector<std::pair<YAML::Node, int>>& out) {
    out.emplace_back(copy, original.Mark().line);
    if (original.IsSequence() && copy.IsSequence()) {
        for (size_t k = 0; k < original.size() && k < copy.size(); ++k) RecordCopiedLines(original[k], copy[k], out);
    } else if (original.IsMap() && copy.IsMap()) {
        for (auto it = original.begin(); it != original.end(); ++it) {
            // copy is const, so asking for a key it lacks, such as the removed repeat, gives an
            // undefined node instead of adding an entry.
            auto key = it->first.Scalar();
            if (copy[key]) RecordCopiedLines(it->second, copy[key], out);
        }
    }
}

// A tiny calculator for repeated nodes: numbers, i, n, + - * / % and brackets.
struct Calc {
    // Sum calls Product, which calls Atom, and Atom calls Sum again for brackets, so * / % bind
    // tighter than + and -: 1+2*3 gives 7. A mistake clears ok and reading goes on; the caller has
    // to test ok, and also that p reached the end. s is only a reference, so the text must outlive
    // the Calc.
    const std::string& s;
    size_t p = 0;
    double i, n;
    bool ok = true;
    void Skip() {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    }
    double Atom() {
        Skip();
        if (p >= s.size()) return ok = false, 0;
        if (s[p] == '(') {
            ++p;
            double v = Sum();
            Skip();
            if (p < s.size() && s[p] == ')')
                ++p;
            else
                ok = false;
            return v;
        }
        // The minus belongs to the atom, before any product: with i = 4, -i%3 is fmod(-4, 3) = -1.
        if (s[p] == '-') return ++p, -Atom();
        if (s[p] == 'i') return ++p, i;
        if (s[p] == 'n') return ++p, n;
        size_t start = p;
        while (p < s.size() && (std::isdigit(static_cast<unsigned char>(s[p])) || s[p] == '.')) ++p;
        if (start == p) return ok = false, 0;
        return std::stod(s.substr(start, p - start));
    }
    double Product() {
        double v = Atom();
        for (;;) {
            Skip();
            if (p < s.size() && s[p] == '*') {
                ++p;
                v *= Atom();
            } else if (p < s.size() && s[p] == '/') {
                ++p;
                double d = Atom();
                v = d == 0 ? (ok = false, 0) : v / d;
            } else if (p < s.size() && s[p] == '%') {
                ++p;
                double d = Atom();
                v = d == 0 ? (ok = false, 0) : std::fmod(v, d);
            } else
                return v;
        }
    }
    double Sum() {
        double v = Product();
        for (;;) {
            Skip();
            if (p < s.size() && s[p] == '+') {
                ++p;
                v += Product();
            } else if (p < s.size() && s[p] == '-') {
                ++p;
                v -= Product();
            } else
                return v;
        }
    }
};

std::string FormatNumber(double v) {
    // Whole results are written without a decimal point, so 6/2 becomes 3 and can be read as an
    // int; 1/4 becomes 0.25. The tolerance absorbs rounding noise.
    if (std::abs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(v)));
    return fmt::format("{}", v);
}

// Replaces {expr} in every scalar of a cloned node.
bool Substitute(YAML::Node node, int index, std::string& error) {
    // node is a handle, so assigning the result below writes into the tree it came from; callers
    // must pass a clone. For index 3, x{i*20-40} becomes x20 and Slot{n} becomes Slot4.
    if (node.IsScalar()) {
        std::string s = node.Scalar();
        if (s.find('{') == std::string::npos) return true;
        std::string out;
        size_t pos = 0;
        while (pos < s.size()) {
            size_t open = s.find('{', pos);
            if (open == std::string::npos) {
                out += s.substr(pos);
                break;
            }
            size_t close = s.find('}', open);
            if (close == std::string::npos) {
                error = "unclosed '{' in '" + s + "'";
                return false;
            }
            out += s.substr(pos, open - pos);
            std::string expr = s.substr(open + 1, close - open - 1);
            Calc calc{expr, 0, static_cast<double>(index), static_cast<double>(index + 1)};
            double v = calc.Sum();
            calc.Skip();
            // 2i stops after the 2, so leftover text counts as an error and a product needs its *.
            if (!calc.ok || calc.p != expr.size()) {
                error = "cannot work out '{" + expr + "}'";
                return false;
            }
            out += FormatNumber(v);
            pos = close + 1;
        }
        node = out;
        return true;
    }
    if (node.IsSequence()) {
        for (size_t k = 0; k < node.size(); ++k)
            if (!Substitute(node[k], index, error)) return false;
    } else if (node.IsMap()) {
        // Only values are replaced, keys stay as written. The walk reaches nested repeats as well,
        // so an inner repeat of '{n}' takes its count from the outer one: 1 in the first copy, 2
        // in the second.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!Substitute(it->second, index, error)) return false;
    }
    return true;
}

// Moves a template's scope numbers past those the using file has already given out. With the
// counter at 1, a template that uses two scopes has its 0 and 1 turned into 1 and 2, and the
// counter goes on to 3. A scopeRoot of -1 means none and must stay so.
void OffsetScopes(NodeSpec& spec, int offset) {
    spec.at.scope += offset;
    if (spec.scopeRoot >= 0) spec.scopeRoot += offset;
    for (int& inner : spec.innerScopeRoots) inner += offset;
    for (auto& [k, s] : spec.props) s.scope += offset;
    for (auto& c : spec.comps) {
        c.at.scope += offset;
        for (auto& [k, s] : c.fields) s.scope += offset;
    }
    for (auto& child : spec.children) OffsetScopes(child, offset);
}

// Lays over on top of base. Props match by key, components by type, fields and children by name;
// matches are replaced or merged, the rest appended. A prop is replaced whole: if over gives a
// rect with only a size, the template's pivot and anchors are not kept. A child that itself comes
// from a template is appended even when its name is taken.
void MergeInto(NodeSpec& base, NodeSpec&& over) {
    base.name = over.name;
    base.at = over.at;
    for (auto& [key, value] : over.props) {
        auto it = std::find_if(base.props.begin(), base.props.end(), [&](auto& p) { return p.first == key; });
        if (it != base.props.end())
            it->second = value;
        else
            base.props.emplace_back(key, value);
    }
    for (auto& oc : over.comps) {
        auto it = std::find_if(base.comps.begin(), base.comps.end(), [&](auto& c) { return c.type == oc.type; });
        if (it == base.comps.end()) {
            base.comps.push_back(std::move(oc));
            continue;
        }
        if (oc.enabled) it->enabled = oc.enabled;
        for (auto& [key, value] : oc.fields) {
            auto f = std::find_if(it->fields.begin(), it->fields.end(), [&](auto& p) { return p.first == key; });
            if (f != it->fields.end())
                f->second = value;
            else
                it->fields.emplace_back(key, value);
        }
    }
    for (auto& child : over.children) {
        auto it =
            std::find_if(base.children.begin(), base.children.end(), [&](auto& c) { return c.name == child.name; });
        if (it != base.children.end() && child.scopeRoot < 0)
            MergeInto(*it, std::move(child));
        else
            base.children.push_back(std::move(child));
    }
}

}  // namespace

// file, scope and owner describe the value being read. Whoever drives the loading sets them first,
// because Error, Defer and ResolveNode take them as they stand at the time of the call.
class FileContext : public LoadContext {
public:
    explicit FileContext(SceneFiles& files) : files_(files) {}

    void Error(const YAML::Node& at, const std::string& message) override {
        Source s{at, file, scope};
        std::string text = Where(s, files_.copiedLines_) + ": " + message;
        LogError("{}", text);
        files_.errors_.push_back(text);
    }
    void RecordCopy(const YAML::Node& original, const YAML::Node& copy) {
        RecordCopiedLines(original, copy, files_.copiedLines_);
    }
    // The call runs later, when the context has moved on, so its file, scope and owner are stored
    // with it.
    void Defer(std::function<void()> fn) override { deferred_.push_back({std::move(fn), file, scope, owner}); }
    Node* ResolveNode(const YAML::Node& at, const std::string& path) override {
        Node* found = Resolve(path);
        if (!found) Error(at, "no node '" + path + "'");
        return found;
    }
    std::shared_ptr<void> LoadAsset(std::type_index type, const YAML::Node& at, const std::string& path) override {
        if (!AssetResolver::Has(type)) {
            Error(at, "this kind of asset cannot be loaded yet ('" + path + "')");
            return nullptr;
        }
        auto asset = AssetResolver::Resolve(type, path);
        if (!asset) Error(at, "no asset '" + path + "'");
        return asset;
    }
    void RunDeferred() {
        // A deferred call may defer another. The size is read again each round, so that one runs
        // too, and d is a copy because growing the vector would move the element being run.
        for (size_t k = 0; k < deferred_.size(); ++k) {
            auto d = deferred_[k];
            file = d.file;
            scope = d.scope;
            owner = d.owner;
            d.fn();
        }
        deferred_.clear();
    }

    std::shared_ptr<const std::string> file;
    int scope = 0;
    std::map<int, Node*> scopeRoots;
    std::vector<Node*> fileRoots;

private:
    // An empty path or . is the owner, ./ and .. start from the owner, and / searches the world.
    // Other paths are looked up in the file the value was written in.
    Node* Resolve(const std::string& path) {
        if (path.empty() || path == ".") return owner;
        if (path[0] == '/') return World::Current().Find(path);
        if (path.rfind("./", 0) == 0) return owner ? owner->Find(path.substr(2)) : nullptr;
        if (path.rfind("..", 0) == 0) return owner ? owner->Find(path) : nullptr;
        std::string first = path.substr(0, path.find('/'));
        std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
        auto it = scopeRoots.find(scope);
        if (it != scopeRoots.end() && scope != 0) {
            // Inside a template the path is tried below its root first, then with the root's own
            // name as the first part. There is no fallback to the roots of the using file.
            if (Node* n = it->second->Find(path)) return n;
            if (it->second->name() == first) return rest.empty() ? it->second : it->second->Find(rest);
            return nullptr;
        }
        // For Panel/Title, first is Panel and rest is Title. A root of that name without a Title
        // does not end the search, since another root may share the name. A file with a single
        // root may leave that root's name out.
        for (Node* root : fileRoots)
            if (root->name() == first) {
                Node* n = rest.empty() ? root : root->Find(rest);
                if (n) return n;
            }
        if (fileRoots.size() == 1) return fileRoots[0]->Find(path);
        return nullptr;
    }

    struct Deferred {
        std::function<void()> fn;
        std::shared_ptr<const std::string> file;
        int scope;
        Node* owner;
    };
    SceneFiles& files_;
    std::vector<Deferred> deferred_;
};

SceneFiles::SceneFiles(FileReader reader, std::string templateFolder, std::string sceneFolder)
    : reader_(std::move(reader)), templateFolder_(std::move(templateFolder)), sceneFolder_(std::move(sceneFolder)) {}

SceneFiles::~SceneFiles() = default;

// The table is shared by all SceneFiles objects. Register a key before loading files that use it:
// the parser rejects unknown keys and the cached result lacks them. Built-in keys are handled
// first, so a handler named tag is not reached.
void SceneFiles::AddNodeKey(std::string key, NodeKey handler) { NodeKeys()[std::move(key)] = std::move(handler); }

void SceneFiles::ClearCache() { cache_.clear(); }

namespace {

class Parser {
public:
    Parser(std::shared_ptr<const std::string> file,
           std::function<std::shared_ptr<SceneFiles::Parsed>(const std::string&)> use, FileContext& ctx)
        : file_(std::move(file)), use_(std::move(use)), ctx_(ctx) {}

    int scopeCount = 1;
    bool ok = true;

    // Parsing goes on after an error, so one load can report several mistakes.
    void Error(const YAML::Node& at, const std::string& message) {
        ctx_.file = file_;
        ctx_.Error(at, message);
        ok = false;
    }

    // A list of node maps, with repeats expanded.
    std::vector<NodeSpec> ParseList(const YAML::Node& list) {
        std::vector<NodeSpec> out;
        if (!list.IsSequence()) {
            Error(list, "expected a list of nodes");
            return out;
        }
        for (auto item : list) {
            if (item.IsMap() && item["repeat"]) {
                int count = 0;
                // A bad count drops this item only; 0 is allowed and yields no node.
                if (!YAML::convert<int>::decode(item["repeat"], count) || count < 0 || count > 10000) {
                    Error(item["repeat"], "repeat needs a whole number from 0 to 10000");
                    continue;
                }
                for (int k = 0; k < count; ++k) {
                    YAML::Node copy = YAML::Clone(item);
                    copy.remove("repeat");
                    std::string error;
                    if (!Substitute(copy, k, error)) {
                        // Reported against item, as the copy has no line recorded yet. An
                        // expression can fail partway: 6/(2-i) divides by zero at i = 2, and the
                        // two nodes made before stay in the list.
                        Error(item, error);
                        break;
                    }
                    // Has to come before ParseNode, whose errors point into the copy, and a clone
                    // does not keep the line marks of its source.
                    ctx_.RecordCopy(item, copy);
                    out.push_back(ParseNode(copy));
                }
            } else {
                out.push_back(ParseNode(item));
            }
        }
        return out;
    }

    NodeSpec ParseNode(const YAML::Node& map) {
        NodeSpec spec;
        if (!map.IsMap()) {
            Error(map, "expected a node (a map with a name)");
            return spec;
        }
        // Starts from a copy of the template's root and lays this node's own keys over it. If the
        // template is missing or does not hold exactly one node, the error is reported and the
        // node is made from its own keys alone.
        if (auto use = map["use"]) {
            auto parsed = use_(use.Scalar());
            if (!parsed || parsed->roots.size() != 1) {
                Error(use, parsed ? "a template used by another file must hold one node"
                                  : "no template '" + use.Scalar() + "'");
            } else {
                spec = parsed->roots[0];
                OffsetScopes(spec, scopeCount);
                // The template's root may itself come from a template, and then one node is the
                // root of two scopes. Both numbers are kept so that paths written in either file
                // resolve: with the counter at 1, an inner root of 1 has become 2 and is saved
                // here before scopeRoot is set to 1.
                if (spec.scopeRoot >= 0) spec.innerScopeRoots.push_back(spec.scopeRoot);
                spec.scopeRoot = scopeCount;
                scopeCount += parsed->scopeCount;
            }
        }
        NodeSpec over;
        over.name = spec.name;
        over.at = {map, file_, 0};
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::string key = it->first.Scalar();
            const YAML::Node value = it->second;
            if (key == "use") continue;
            if (key == "name") {
                over.name = value.Scalar();
            } else if (key == "children") {
                over.children = ParseList(value);
            } else if (key == "active" || NodeKeys().count(key) ||
                       std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) != std::end(kNodeKeys)) {
                // Scope 0 ties the value to this file even when it overrides a template's, so a
                // path in an override is looked up from here and not from the template's root.
                over.props.emplace_back(key, Source{value, file_, 0});
            } else if (!key.empty() && std::isupper(static_cast<unsigned char>(key[0]))) {
                if (!TypeRegistry::Instance().Find(key)) {
                    Error(it->first, "unknown component '" + key + "'");
                    continue;
                }
                CompSpec comp;
                comp.type = key;
                comp.at = {it->first, file_, 0};
                // Null is accepted: a component key with nothing after it adds the component with
                // no fields set.
                if (!value.IsNull() && !value.IsMap()) {
                    Error(value, "expected the fields of " + key + " as a map");
                } else if (value.IsMap()) {
                    for (auto f = value.begin(); f != value.end(); ++f) {
                        std::string field = f->first.Scalar();
                        if (field == "enabled") {
                            bool on = true;
                            if (!YAML::convert<bool>::decode(f->second, on)) Error(f->second, "expected true or false");
                            comp.enabled = on;
                        } else {
                            comp.fields.emplace_back(field, Source{f->second, file_, 0});
                        }
                    }
                }
                over.comps.push_back(std::move(comp));
            } else {
                Error(it->first, "unknown key '" + key + "'");
            }
        }
        if (spec.scopeRoot >= 0) {
            int root = spec.scopeRoot;
            MergeInto(spec, std::move(over));
            spec.scopeRoot = root;
            return spec;
        }
        return over;
    }

private:
    std::shared_ptr<const std::string> file_;
    std::function<std::shared_ptr<SceneFiles::Parsed>(const std::string&)> use_;
    FileContext& ctx_;
};

void ApplyProp(Node* node, const std::string& key, const YAML::Node& v, LoadContext& ctx) {
    auto floats = [&](int min, int max, float* out) { return detail::ReadFloats(v, ctx, out, min, max); };
    if (key == "tag") {
        node->SetTag(v.Scalar());
    } else if (key == "layer") {
        int layer = 0;
        if (detail::ReadScalar(v, ctx, layer)) node->SetLayer(layer);
    } else if (key == "active") {
        bool on = true;
        if (detail::ReadScalar(v, ctx, on)) node->Activate(on);
    } else if (key == "at") {
        // z starts from the current depth, so a two-number position leaves it unchanged.
        float p[3] = {0, 0, node->localPosition().z};
        if (!floats(2, 3, p)) return;
        // On a rectangle it is the offset from its anchors, whether or not the parent's size is
        // known yet; a plain node takes it as its local position.
        node->SetLocalPosition({p[0], p[1], p[2]});
        if (node->hasRect()) node->SetAnchorOffset({p[0], p[1]});
    } else if (key == "rotation") {
        if (v.IsScalar()) {
            float z = 0;
            if (detail::ReadScalar(v, ctx, z)) node->SetLocalAngles({0, 0, z});
        } else {
            float e[3] = {0, 0, 0};
            if (floats(3, 3, e)) node->SetLocalAngles({e[0], e[1], e[2]});
        }
    } else if (key == "scale") {
        if (v.IsScalar()) {
            float s = 1;
            // A single number scales x and y only: 2 gives (2, 2, 1).
            if (detail::ReadScalar(v, ctx, s)) node->SetLocalScale({s, s, 1});
        } else {
            float s[3] = {1, 1, 1};
            if (floats(2, 3, s)) node->SetLocalScale({s[0], s[1], s[2]});
        }
    } else if (key == "rect") {
        if (!v.IsMap()) return ctx.Error(v, "expected {anchors, pivot, size, pos}");
        RectData& r = node->rect();
        // Taken before anchors, pivot and size change, then set as the anchor offset below; an at
        // key is applied after rect and replaces it.
        vec3 keep = node->localPosition();
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string k = it->first.Scalar();
            float f[4] = {0, 0, 0, 0};
            if (k == "anchors" && detail::ReadFloats(it->second, ctx, f, 4, 4)) {
                r.anchorMin = {f[0], f[1]};
                r.anchorMax = {f[2], f[3]};
            } else if (k == "pivot" && detail::ReadFloats(it->second, ctx, f, 2, 2)) {
                r.pivot = {f[0], f[1]};
            } else if (k == "size" && detail::ReadFloats(it->second, ctx, f, 2, 2)) {
                r.sizeOffset = {f[0], f[1]};
            } else if (k != "anchors" && k != "pivot" && k != "size") {
                ctx.Error(it->first, "unknown rect key '" + k + "' (anchors, pivot, size)");
            }
        }
        node->SetAnchorOffset(vec2(keep));
    } else if (auto it = NodeKeys().find(key); it != NodeKeys().end()) {
        it->second(node, v, ctx);
    }
}

}  // namespace

std::shared_ptr<SceneFiles::Parsed> SceneFiles::Load(const std::string& path) {
    // A null entry is a file still being loaded, and it comes back as null like a missing one, so
    // a template that leads back to itself ends in an error at its use key instead of endless
    // recursion.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    auto text = reader_(path);
    if (!text) return nullptr;
    auto file = std::make_shared<const std::string>(path);
    FileContext ctx(*this);
    ctx.file = file;
    cache_[path] = nullptr;  // a file that uses itself finds nothing
    auto parsed = std::make_shared<Parsed>();
    YAML::Node doc;
    try {
        doc = YAML::Load(*text);
    } catch (const YAML::Exception& e) {
        std::string message = path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        LogError("{}", message);
        errors_.push_back(message);
        cache_.erase(path);
        return nullptr;
    }
    // Each use calls Load again, which has its own FileContext and Parser. Names are looked up in
    // the template folder, also when a scene file uses them.
    Parser parser(
        file, [this](const std::string& name) { return Load(templateFolder_ + "/" + name + ".yaml"); }, ctx);
    if (doc.IsMap() && doc["nodes"]) {
        parsed->roots = parser.ParseList(doc["nodes"]);
    } else if (doc.IsMap()) {
        parsed->roots.push_back(parser.ParseNode(doc));
    } else {
        ctx.Error(doc, "expected a node or a list under 'nodes'");
        parser.ok = false;
    }
    parsed->scopeCount = parser.scopeCount;
    parsed->ok = parser.ok;
    // Files with errors are cached too, with whatever could be read, so their parsing errors are
    // reported once and not on every use.
    cache_[path] = parsed;
    return parsed;
}

// Works in passes, as a path may name any node of the file: first the nodes and components are
// made, then node keys, component fields, deferred calls and finally active are applied. The
// returned roots have not been added to a scene; the caller does that. pending and nodes point
// into parsed, which must stay alive and unchanged throughout.
std::vector<std::unique_ptr<Node>> SceneFiles::Build(const Parsed& parsed) {
    World& world = World::Current();
    FileContext ctx(*this);
    struct Pending {
        Component* comp;
        const CompSpec* spec;
        Node* node;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<Node*, const NodeSpec*>> nodes;

    std::function<std::unique_ptr<Node>(const NodeSpec&)> make = [&](const NodeSpec& spec) {
        auto node = std::make_unique<Node>(world, spec.name);
        if (spec.scopeRoot >= 0) ctx.scopeRoots[spec.scopeRoot] = node.get();
        for (int inner : spec.innerScopeRoots) ctx.scopeRoots[inner] = node.get();
        // A parent is listed before its children, so its keys are applied first.
        nodes.emplace_back(node.get(), &spec);
        for (auto& c : spec.comps) {
            auto comp = TypeRegistry::Instance().Create(c.type);
            if (!comp) {
                ctx.file = c.at.file;
                ctx.Error(c.at.value, "component '" + c.type + "' cannot be made from a file");
                continue;
            }
            if (c.enabled) comp->SetEnabled(*c.enabled);
            Component* raw = node->Add(std::move(comp));
            pending.push_back({raw, &c, node.get()});
        }
        for (auto& child : spec.children) node->AttachChild(make(child));
        return node;
    };
    std::vector<std::unique_ptr<Node>> roots;
    for (auto& spec : parsed.roots) roots.push_back(make(spec));
    for (auto& r : roots) ctx.fileRoots.push_back(r.get());

    // Node keys in a fixed order, "active" last, so a hidden node is still laid out.
    for (auto& [node, spec] : nodes) {
        ctx.owner = node;
        for (const char* key : kNodeKeys)
            for (auto& [k, s] : spec->props)
                if (k == key) {
                    ctx.file = s.file;
                    ctx.scope = s.scope;
                    ApplyProp(node, k, s.value, ctx);
                }
        // Keys added through AddNodeKey run after the built-in ones, so their handlers find this
        // node's rectangle, position and scale already set.
        for (auto& [k, s] : spec->props)
            if (k != "active" && std::find(std::begin(kNodeKeys), std::end(kNodeKeys), k) == std::end(kNodeKeys)) {
                ctx.file = s.file;
                ctx.scope = s.scope;
                ApplyProp(node, k, s.value, ctx);
            }
    }
    for (auto& p : pending) {
        ctx.owner = p.node;
        const TypeInfo* type = p.comp->type();
        for (auto& [name, source] : p.spec->fields) {
            ctx.file = source.file;
            ctx.scope = source.scope;
            const FieldInfo* field = type ? type->FindField(name) : nullptr;
            if (!field) {
                std::string known;
                if (type)
                    for (auto& f : type->FieldNames()) known += (known.empty() ? "" : ", ") + f;
                ctx.Error(source.value, p.spec->type + " has no field '" + name + "'" +
                                            (known.empty() ? "" : " (fields: " + known + ")"));
                continue;
            }
            // A YAML error costs only this field; the loop goes on with the next one.
            try {
                field->load(p.comp, source.value, ctx);
            } catch (const YAML::Exception& e) {
                ctx.Error(source.value, std::string("bad value: ") + e.what());
            }
        }
    }
    ctx.RunDeferred();
    for (auto& [node, spec] : nodes)
        for (auto& [k, s] : spec->props)
            if (k == "active") {
                ctx.file = s.file;
                ApplyProp(node, k, s.value, ctx);
            }
    return roots;
}

Node* SceneFiles::Make(const std::string& templateName, Node* parent) {
    auto parsed = Load(templateFolder_ + "/" + templateName + ".yaml");
    if (!parsed) {
        LogError("no template '{}'", templateName);
        return nullptr;
    }
    if (parsed->roots.size() != 1) {
        LogError("template '{}' must hold one node", templateName);
        return nullptr;
    }
    auto roots = Build(*parsed);
    // Taken before the move, since roots[0] is empty once the parent or scene owns the node.
    Node* raw = roots[0].get();
    if (parent) {
        parent->AttachChild(std::move(roots[0]));
    } else {
        World::Current().targetScene()->AddRoot(std::move(roots[0]));
        raw->UpdateActiveInTree();
    }
    return raw;
}

bool SceneFiles::HasTemplate(const std::string& templateName) {
    auto parsed = Load(templateFolder_ + "/" + templateName + ".yaml");
    return parsed && parsed->roots.size() == 1;
}

bool SceneFiles::BuildScene(const std::string& name, Scene& scene) {
    auto parsed = Load(sceneFolder_ + "/" + name + ".yaml");
    if (!parsed) return false;
    for (auto& root : Build(*parsed)) scene.AddRoot(std::move(root));
    return true;
}

std::vector<std::unique_ptr<Node>> SceneFiles::BuildFromText(const std::string& text, const std::string& file) {
    const std::string& key = file;
    auto saved = reader_;
    // Only this one path is answered from text; templates it uses still come from the usual reader
    // and stay cached.
    reader_ = [&, saved](const std::string& path) -> std::optional<std::string> {
        if (path == key) return text;
        return saved(path);
    };
    // An entry left under this name would be returned instead of the text. Erasing it again after
    // Build keeps the result of the text from answering a later Load.
    cache_.erase(key);
    auto parsed = Load(key);
    reader_ = saved;
    if (!parsed) return {};
    auto roots = Build(*parsed);
    cache_.erase(key);
    return roots;
}

}  // namespace eng
