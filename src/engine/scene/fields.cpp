/*
 * Turns YAML values into field values: scalars, float lists, colours and the calls stored in an
 * event. A reader checks the shape of the YAML node first, writes through its out parameter and
 * reports a mismatch to the LoadContext. Event calls need two steps: their text is parsed at once,
 * while the nodes they name are looked up in a deferred function, when the whole file has been
 * built. The table of asset loaders also lives here, shared by the typed and untyped lookups.
 */
#include "engine/scene/fields.h"

#include <cstdio>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

// The table is built on the first call, so a Register that runs during static initialisation finds
// it ready in whatever order the source files are initialised.
std::map<std::type_index, AssetResolver::Loader>& AssetResolver::Loaders() {
    static std::map<std::type_index, Loader> loaders;
    return loaders;
}

// The pointer comes back type-erased, so the caller must cast it to the same T that type stands
// for. An unregistered type gives nullptr.
std::shared_ptr<void> AssetResolver::Resolve(std::type_index type, const std::string& path) {
    auto it = Loaders().find(type);
    return it == Loaders().end() ? nullptr : it->second(path);
}

namespace detail {

bool ReadScalar(const YAML::Node& y, LoadContext& ctx, bool& out) {
    // The decoder of yaml-cpp also takes yes/no and on/off.
    if (y.IsScalar() && YAML::convert<bool>::decode(y, out)) return true;
    ctx.Error(y, "expected true or false");
    return false;
}

bool ReadScalar(const YAML::Node& y, LoadContext& ctx, int& out) {
    // The decoder must use up the whole text, so 1.5 is refused rather than cut to 1.
    if (y.IsScalar() && YAML::convert<int>::decode(y, out)) return true;
    ctx.Error(y, "expected a whole number");
    return false;
}

bool ReadScalar(const YAML::Node& y, LoadContext& ctx, float& out) {
    // yaml-cpp reads numbers with the classic locale, so "." is the point everywhere.
    if (y.IsScalar() && YAML::convert<float>::decode(y, out)) return true;
    ctx.Error(y, "expected a number");
    return false;
}

bool ReadScalar(const YAML::Node& y, LoadContext& ctx, std::string& out) {
    // A key with nothing after it, or ~, is Null and means an empty text, not an error.
    if (y.IsNull()) {
        out.clear();
        return true;
    }
    if (y.IsScalar()) {
        out = y.Scalar();
        return true;
    }
    ctx.Error(y, "expected a text");
    return false;
}

bool ReadFloats(const YAML::Node& y, LoadContext& ctx, float* out, int min, int max) {
    // out must have room for max floats. Callers pass &f.x, which relies on the members lying next
    // to each other in memory. A wrong count writes nothing.
    if (!y.IsSequence() || static_cast<int>(y.size()) < min || static_cast<int>(y.size()) > max) {
        ctx.Error(y, min == max
                         ? "expected a list of " + std::to_string(min) + " numbers"
                         : "expected a list of " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
        return false;
    }
    // Slots past the end of the list keep what the caller put there, which is how defaults for z
    // and alpha survive. If a later element fails, the earlier ones are already written.
    for (size_t i = 0; i < y.size(); ++i)
        if (!ReadScalar(y[i], ctx, out[i])) return false;
    return true;
}

bool ReadColor(const YAML::Node& y, LoadContext& ctx, Color& out) {
    // In a file the value needs quotes, since YAML takes a bare # after a space as the start of a
    // comment.
    if (y.IsScalar() && !y.Scalar().empty() && y.Scalar()[0] == '#') {
        const std::string& s = y.Scalar();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // %02x is content with a single digit, so the count of three is not enough: #ff000g also
        // yields three values, but %n then stores 5 instead of 6 and the text is refused.
        if (s.size() == 7 && std::sscanf(s.c_str() + 1, "%02x%02x%02x%n", &r, &g, &b, &n) == 3 && n == 6) {
        } else if (s.size() == 9 && std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x%n", &r, &g, &b, &a, &n) == 4 &&
                   n == 8) {
        } else {
            ctx.Error(y, "expected a colour as #rrggbb or #rrggbbaa");
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // Three numbers leave alpha at 1. Reading into a local array keeps out unchanged when an
    // element fails.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(y, ctx, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

Component* FindComponent(Node* node, bool (*match)(Component*)) {
    for (auto& c : node->components())
        if (match(c.get())) return c.get();
    return nullptr;
}

// A call is "Path.Method", ".Method" (the owner itself), or a map
// {to: Path, call: Method, arg: value, component: TypeName}; the value may be {ref: Path}, a node
// of the file, which a handler taking a component receives as that node's component.
void ReadPersistentCalls(const YAML::Node& y, LoadContext& ctx, std::vector<PersistentCall>& out) {
    out.clear();
    // Returning ctx.Error leaves before the push_back, so a malformed item adds no call to the
    // list.
    auto one = [&](const YAML::Node& item) {
        PersistentCall call;
        std::string path;
        YAML::Node argNode;
        if (item.IsScalar()) {
            const std::string& s = item.Scalar();
            // The last dot splits the text, so node names may contain dots: Menu/v1.2.Open gives
            // the path Menu/v1.2 and the method Open.
            size_t dot = s.rfind('.');
            if (dot == std::string::npos) return ctx.Error(item, "expected Path.Method");
            path = s.substr(0, dot);
            call.method = s.substr(dot + 1);
        } else if (item.IsMap()) {
            if (item["to"]) path = item["to"].Scalar();
            if (!item["call"]) return ctx.Error(item, "a call needs 'call'");
            call.method = item["call"].Scalar();
            if (item["component"]) call.component = item["component"].Scalar();
            // A missing key reads as an invalid node, which yaml-cpp refuses to assign.
            if (item["arg"]) argNode = item["arg"];
        } else {
            return ctx.Error(item, "expected Path.Method or {to, call, arg}");
        }
        std::string argPath;  // {ref: Path}: an object of the file, found once everything is made
        if (argNode && argNode.IsMap()) {
            if (!argNode["ref"]) return ctx.Error(argNode, "an object argument is {ref: Path}");
            argPath = argNode["ref"].Scalar();
        } else if (argNode) {
            // Without an 'arg' key argNode is still a Null node, which counts as defined but is
            // neither scalar nor sequence, so call.arg stays as constructed.
            if (argNode.IsScalar()) {
                const std::string& s = argNode.Scalar();
                int i = 0;
                float f = 0;
                bool b = false;
                // yaml-cpp gives quoted scalars the tag "!", so a quoted "5" stays a text. The int
                // test must precede the float test, which would accept 5 as well.
                if (argNode.Tag() != "!" && YAML::convert<int>::decode(argNode, i))
                    call.arg = Value(i);
                else if (argNode.Tag() != "!" && YAML::convert<float>::decode(argNode, f))
                    call.arg = Value(f);
                else if (argNode.Tag() != "!" && YAML::convert<bool>::decode(argNode, b))
                    call.arg = Value(b);
                else
                    call.arg = Value(s);
            } else if (argNode.IsSequence()) {
                float v[3] = {0, 0, 0};
                if (ReadFloats(argNode, ctx, v, 2, 3)) call.arg = Value(vec3(v[0], v[1], v[2]));
            }
        }
        // Mark counts lines from 0.
        call.where = "line " + std::to_string(item.Mark().line + 1);
        // The deferred function keeps an index because later push_backs may move the elements. The
        // vector itself and the context must stay at their addresses until it has run. The owner
        // is copied now, as ctx.owner can change in between.
        size_t index = out.size();
        out.push_back(call);
        auto* list = &out;
        Node* owner = ctx.owner;
        LoadContext* c = &ctx;
        YAML::Node at = item;
        c->Defer([list, index, path, argPath, owner, c, at] {
            Node* target = path.empty() ? owner : c->ResolveNode(at, path);
            if (!target) return;
            PersistentCall& bound = (*list)[index];
            bound.target = target;
            if (!argPath.empty())
                if (Node* object = c->ResolveNode(at["arg"], argPath)) bound.arg = Value(object);
            // This search only checks that a handler exists. The target stays bound even when the
            // error is reported.
            bool found = false;
            for (auto& comp : target->components())
                if (comp->type() && comp->type()->HasHandler(bound.method) &&
                    (bound.component.empty() || comp->type()->name == bound.component))
                    found = true;
            if (!found) c->Error(at, "'" + target->Path() + "' has no handler " + bound.method);
        });
    };
    if (y.IsSequence()) {
        // A single call may stand without a list, and Null leaves the event with no calls.
        for (auto item : y) one(item);
    } else if (!y.IsNull()) {
        one(y);
    }
}

}  // namespace detail
}  // namespace eng
