/*
 * Builds an AnimatorController from JSON, checking every value on the way and turning the names
 * that content uses into the indices the controller stores. Controller drives the work in a fixed
 * order: parameters, clips, states, then transitions, because each later section looks names up in
 * the earlier ones. Each helper takes a JSON node and the text of its place, and a helper that
 * finds a problem passes both on to Fail, which does not return. So code after a check can rely on
 * it. LoadAnimatorControllerFile finds a file by name and reads it under a context of its own,
 * which makes errors name that file.
 */
#include "engine/anim/AnimatorJson.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string_view>
#include <system_error>

#include "engine/content/SceneFiles.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Reads one controller, keeping the place inside it for error messages.
class Reader {
  public:
    // The context's place is copied now, as the prefix for every error; Fail later overwrites the
    // place in the context.
    Reader(LoadContext& ctx) : ctx_(ctx), base_(ctx.where()) {}

    // Places are built from the base each time, not appended to the last one: base "controller"
    // and ".states[1].speed" give "controller.states[1].speed". Being noreturn, it relies on the
    // context's Fail throwing; callers dereference optionals and use indices straight after their
    // checks.
    [[noreturn]] void Fail(const std::string& at, const std::string& problem) {
        ctx_.SetWhere(base_ + at);
        ctx_.Fail(problem);
    }

    // Also the check that j is an object, so callers run it before any lookup by key. It refuses
    // unknown keys, which catches misspelt optional ones, but does not require any key to be
    // present; callers test that themselves.
    void Keys(const Json& j, const std::string& at, std::initializer_list<std::string_view> keys) {
        if (!j.is_object()) Fail(at, "expected an object");
        for (const auto& [key, value] : j.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Fail(at + "." + key, "unknown key");
        }
    }

    float Number(const Json& j, const std::string& at) {
        if (!j.is_number()) Fail(at, "expected a number");
        const float v = j.get<float>();
        // Tested after the narrowing to float, so a number such as 1e39, which fits a double but
        // becomes infinite as a float, is refused too.
        if (!std::isfinite(v)) Fail(at, "expected a finite number");
        return v;
    }

    std::string Name(const Json& j, const std::string& at) {
        if (!j.is_string() || j.get<std::string>().empty()) Fail(at, "expected a name");
        return j.get<std::string>();
    }

    Interpolation Curve(const Json& j, const std::string& at) {
        const std::string n = Name(j, at);
        if (n == "linear") return Interpolation::Linear;
        if (n == "step") return Interpolation::Step;
        if (n == "smooth") return Interpolation::Smooth;
        Fail(at, "expected \"linear\", \"step\" or \"smooth\"");
    }

    // Booleans become 1 or 0, so an on/off track can be written with true and false; they are
    // accepted here whatever the property is.
    float KeyValue(const Json& j, const std::string& at) {
        if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
        return Number(j, at);
    }

    // A key has two forms with the same meaning: [0.5, 1, "step"] or {"t": 0.5, "v": 1, "curve":
    // "step"}. The curve may be left out of either, and then the track's curve, passed as the
    // fallback, applies.
    Keyframe Key(const Json& j, const std::string& at, Interpolation fallback) {
        Keyframe k;
        k.interpolation = fallback;
        if (j.is_array()) {
            if (j.size() != 2 && j.size() != 3)
                Fail(at, "expected [time, value] or [time, value, curve]");
            k.time = Number(j[0], at + "[0]");
            k.value = KeyValue(j[1], at + "[1]");
            if (j.size() == 3) k.interpolation = Curve(j[2], at + "[2]");
        } else {
            Keys(j, at, {"t", "v", "curve"});
            if (!j.contains("t") || !j.contains("v")) Fail(at, "expected {\"t\", \"v\"}");
            k.time = Number(j["t"], at + ".t");
            k.value = KeyValue(j["v"], at + ".v");
            if (j.contains("curve")) k.interpolation = Curve(j["curve"], at + ".curve");
        }
        // Checked once for both forms; a key at exactly 0 is fine.
        if (k.time < 0.0f) Fail(at, "negative time");
        return k;
    }

    AnimationTrack Track(const Json& j, const std::string& at) {
        Keys(j, at, {"path", "property", "curve", "keys"});
        AnimationTrack track;
        if (j.contains("path")) {
            // Only the type is checked, not Name's rule against empty text, so an empty path
            // passes.
            if (!j["path"].is_string()) Fail(at + ".path", "expected a path of child names");
            track.path = j["path"].get<std::string>();
        }
        if (!j.contains("property")) Fail(at, "missing \"property\"");
        const std::string prop = Name(j["property"], at + ".property");
        auto p = ParseAnimatedProperty(prop);
        if (!p) Fail(at + ".property", "unknown property \"" + prop + "\"");
        track.property = *p;
        // The curve is settled in three steps: linear unless the track names one, which in turn
        // yields to a curve named on a single key.
        Interpolation curve = Interpolation::Linear;
        if (j.contains("curve")) curve = Curve(j["curve"], at + ".curve");
        // At least one key is required, so the curve built below is never empty and has a last
        // time for Clip to read.
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            Fail(at + ".keys", "expected a list of keys");
        std::vector<Keyframe> keys;
        for (std::size_t i = 0; i < j["keys"].size(); ++i) {
            keys.push_back(Key(j["keys"][i], at + ".keys[" + std::to_string(i) + "]", curve));
            // An on/off flag has no in-between.
            if (track.property == AnimatedProperty::Active)
                keys.back().interpolation = Interpolation::Step;
        }
        track.curve = AnimationCurve(std::move(keys));
        return track;
    }

    // Serves both the shared "clips" section and clips written inside a state; the caller supplies
    // the name, since the JSON of a clip has no key for one.
    std::shared_ptr<const AnimationClip> Clip(const Json& j, const std::string& at,
                                              const std::string& name) {
        Keys(j, at, {"duration", "loop", "tracks", "events"});
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) Fail(at + ".loop", "expected true or false");
            clip->loop = j["loop"].get<bool>();
        }
        // Gathers the latest time of any key or event, which is both the default duration and the
        // smallest one accepted.
        float lastTime = 0.0f;
        if (j.contains("tracks")) {
            if (!j["tracks"].is_array()) Fail(at + ".tracks", "expected a list");
            for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
                clip->tracks.push_back(
                    Track(j["tracks"][i], at + ".tracks[" + std::to_string(i) + "]"));
                lastTime = std::max(lastTime, clip->tracks.back().curve.LastTime());
            }
        }
        if (j.contains("events")) {
            if (!j["events"].is_array()) Fail(at + ".events", "expected a list");
            for (std::size_t i = 0; i < j["events"].size(); ++i) {
                const std::string eat = at + ".events[" + std::to_string(i) + "]";
                const Json& e = j["events"][i];
                Keys(e, eat, {"time", "method"});
                if (!e.contains("time") || !e.contains("method"))
                    Fail(eat, "expected {\"time\", \"method\"}");
                AnimationEvent ev{Number(e["time"], eat + ".time"),
                                  Name(e["method"], eat + ".method")};
                if (ev.time < 0.0f) Fail(eat + ".time", "negative time");
                lastTime = std::max(lastTime, ev.time);
                clip->events.push_back(std::move(ev));
            }
            // Events may be listed in any order in content. The sort is stable so that events at
            // the same time keep the order they were written in.
            std::stable_sort(
                clip->events.begin(), clip->events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        // With the last key at 0.5 and an event at 0.8 the duration defaults to 0.8. A stated 1.0
        // is accepted and leaves a tail after the last event, while 0.6 fails because the event
        // would lie past the end.
        clip->duration = lastTime;
        if (j.contains("duration")) {
            clip->duration = Number(j["duration"], at + ".duration");
            if (clip->duration < 0.0f) Fail(at + ".duration", "negative duration");
            if (clip->duration < lastTime)
                Fail(at + ".duration", "shorter than the clip's last key or event");
        }
        return clip;
    }

    AnimatorParameter Parameter(const Json& j, const std::string& at) {
        Keys(j, at, {"name", "type", "default"});
        AnimatorParameter p;
        if (!j.contains("name")) Fail(at, "missing \"name\"");
        p.name = Name(j["name"], at + ".name");
        // A missing type becomes an empty string, which matches no branch below and ends in the
        // same error as an unknown type, so "type" is required.
        const std::string type = j.contains("type") ? Name(j["type"], at + ".type") : "";
        const bool hasDefault = j.contains("default");
        const Json def = hasDefault ? j["default"] : Json();
        const std::string dat = at + ".default";
        if (type == "bool") {
            p.type = ParameterType::Bool;
            if (hasDefault && !def.is_boolean()) Fail(dat, "expected true or false");
            p.defaultValue = hasDefault && def.get<bool>() ? 1.0f : 0.0f;
        } else if (type == "int") {
            p.type = ParameterType::Int;
            // The default must be written as an integer, which keeps the rule that int parameters
            // hold whole numbers although they are stored as float.
            if (hasDefault && !def.is_number_integer()) Fail(dat, "expected an integer");
            p.defaultValue = hasDefault ? static_cast<float>(def.get<int>()) : 0.0f;
        } else if (type == "float") {
            p.type = ParameterType::Float;
            p.defaultValue = hasDefault ? Number(def, dat) : 0.0f;
        } else if (type == "trigger") {
            p.type = ParameterType::Trigger;
            if (hasDefault) Fail(dat, "a trigger has no default");
        } else {
            Fail(at + ".type", "expected \"bool\", \"int\", \"float\" or \"trigger\"");
        }
        return p;
    }

    // Needs the controller's parameters to be complete, as the parameter's type decides which
    // operators and what kind of value are allowed.
    AnimatorCondition Condition(const Json& j, const std::string& at, const AnimatorController& c) {
        Keys(j, at, {"param", "op", "value"});
        if (!j.contains("param")) Fail(at, "missing \"param\"");
        const std::string name = Name(j["param"], at + ".param");
        AnimatorCondition cond;
        cond.parameter = c.FindParameter(name);
        if (cond.parameter < 0) Fail(at + ".param", "unknown parameter \"" + name + "\"");
        const ParameterType type = c.parameters[cond.parameter].type;
        if (type == ParameterType::Trigger) {
            if (j.contains("op") || j.contains("value"))
                Fail(at, "a trigger condition has no \"op\" or \"value\"");
            // The type alone selects this operator; content cannot write it, since it is not among
            // the operator strings below.
            cond.op = AnimatorCondition::Op::TriggerSet;
            return cond;
        }
        // The default suits bools and ints only. A float condition that leaves out "op" gets "==",
        // which the table below refuses, so it has to name ">" or "<".
        std::string op = "==";
        if (j.contains("op")) op = Name(j["op"], at + ".op");
        using Op = AnimatorCondition::Op;
        const std::map<std::string, Op> ops = {
            {"==", Op::Equal}, {"!=", Op::NotEqual}, {">", Op::Greater}, {"<", Op::Less}};
        auto it = ops.find(op);
        // Ints take all four operators, bools only the two equality ones and floats only the two
        // orderings. The test against end() comes first because the rest dereferences the
        // iterator.
        const bool allowed =
            it != ops.end() && (type == ParameterType::Int ||
                                (type == ParameterType::Bool &&
                                 (it->second == Op::Equal || it->second == Op::NotEqual)) ||
                                (type == ParameterType::Float &&
                                 (it->second == Op::Greater || it->second == Op::Less)));
        if (!allowed) {
            const char* expected = type == ParameterType::Bool ? "\"==\" or \"!=\""
                                   : type == ParameterType::Float
                                       ? "\">\" or \"<\""
                                       : "\"==\", \"!=\", \">\" or \"<\"";
            Fail(at + ".op",
                 std::string("expected ") + expected + " for parameter \"" + name + "\"");
        }
        cond.op = it->second;
        if (!j.contains("value")) Fail(at, "missing \"value\"");
        const Json& v = j["value"];
        const std::string vat = at + ".value";
        if (type == ParameterType::Bool) {
            if (!v.is_boolean()) Fail(vat, "expected true or false");
            cond.value = v.get<bool>() ? 1.0f : 0.0f;
        } else if (type == ParameterType::Int) {
            if (!v.is_number_integer()) Fail(vat, "expected an integer");
            cond.value = static_cast<float>(v.get<int>());
        } else {
            cond.value = Number(v, vat);
        }
        return cond;
    }

    // Used for the default state and both ends of a transition, so it may only run once all states
    // are in the controller; a state listed later would otherwise be unknown.
    int StateIndex(const Json& j, const std::string& at, const AnimatorController& c) {
        const std::string name = Name(j, at);
        const int i = c.FindState(name);
        if (i < 0) Fail(at, "unknown state \"" + name + "\"");
        return i;
    }

    AnimatorTransition Transition(const Json& j, const std::string& at,
                                  const AnimatorController& c) {
        Keys(j, at, {"from", "to", "conditions", "exitTime", "offset", "canTransitionToSelf"});
        AnimatorTransition t;
        if (!j.contains("from") || !j.contains("to")) Fail(at, "expected \"from\" and \"to\"");
        // Only "from" knows the word "any". As "to" it fails as an unknown state, because
        // Controller lets no state have that name.
        t.from = j["from"] == "any" ? -1 : StateIndex(j["from"], at + ".from", c);
        t.to = StateIndex(j["to"], at + ".to", c);
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) Fail(at + ".conditions", "expected a list");
            for (std::size_t i = 0; i < j["conditions"].size(); ++i) {
                t.conditions.push_back(Condition(j["conditions"][i],
                                                 at + ".conditions[" + std::to_string(i) + "]", c));
            }
        }
        if (j.contains("exitTime")) {
            // There is no upper limit: 2.5 is kept as it is, not clamped to 1 as the offset below
            // would be.
            t.exitTime = Number(j["exitTime"], at + ".exitTime");
            if (*t.exitTime < 0.0f) Fail(at + ".exitTime", "negative exit time");
        }
        // Without any condition a transition waits for the end of its state.
        if (t.conditions.empty() && !t.exitTime) t.exitTime = 1.0f;
        // Out-of-range offsets are pulled into 0 to 1 without an error, so 1.5 becomes 1 and -0.2
        // becomes 0.
        if (j.contains("offset")) t.offset = Clamp01(Number(j["offset"], at + ".offset"));
        if (j.contains("canTransitionToSelf")) {
            if (!j["canTransitionToSelf"].is_boolean())
                Fail(at + ".canTransitionToSelf", "expected true or false");
            t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
        }
        return t;
    }

    std::shared_ptr<const AnimatorController> Controller(const Json& j) {
        Keys(j, "", {"parameters", "clips", "states", "defaultState", "transitions"});
        auto c = std::make_shared<AnimatorController>();
        if (j.contains("parameters")) {
            if (!j["parameters"].is_array()) Fail(".parameters", "expected a list");
            for (std::size_t i = 0; i < j["parameters"].size(); ++i) {
                const std::string at = ".parameters[" + std::to_string(i) + "]";
                c->parameters.push_back(Parameter(j["parameters"][i], at));
                // The new parameter is already in the list, so the search must find its own index.
                // If an earlier one has the name, say at 1 while this is 3, the search stops at 1
                // and the mismatch shows the duplicate.
                if (c->FindParameter(c->parameters.back().name) != int(i))
                    Fail(at + ".name", "parameter named twice");
            }
        }
        // Lives only while reading: states hold shared pointers to the clips they use, so two
        // states naming one clip share the object, and a clip that no state names is checked and
        // then dropped.
        std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
        if (j.contains("clips")) {
            if (!j["clips"].is_object()) Fail(".clips", "expected {\"Name\": {clip}, ...}");
            for (const auto& [name, clip] : j["clips"].items())
                clips[name] = Clip(clip, ".clips." + name, name);
        }
        // Requiring one state keeps the controller's initial default index, 0, valid when
        // "defaultState" is absent.
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            Fail(".states", "expected a list of states");
        for (std::size_t i = 0; i < j["states"].size(); ++i) {
            const std::string at = ".states[" + std::to_string(i) + "]";
            const Json& s = j["states"][i];
            Keys(s, at, {"name", "clip", "speed", "speedParameter"});
            AnimatorState state;
            if (!s.contains("name")) Fail(at, "missing \"name\"");
            state.name = Name(s["name"], at + ".name");
            if (state.name == "any") Fail(at + ".name", "\"any\" stands for every state");
            // Unlike the parameter check, this runs before the state is added, so any match is an
            // earlier state.
            if (c->FindState(state.name) >= 0) Fail(at + ".name", "state named twice");
            // A state without a clip gets an empty one named after it, which keeps the rule that a
            // state's clip is never null.
            if (!s.contains("clip")) {
                auto empty = std::make_shared<AnimationClip>();
                empty->name = state.name;
                state.clip = empty;
            } else if (s["clip"].is_string()) {
                const std::string name = s["clip"].get<std::string>();
                auto it = clips.find(name);
                if (it == clips.end()) Fail(at + ".clip", "unknown clip \"" + name + "\"");
                state.clip = it->second;
            } else {
                // Any other value is read as a clip written in place and named after the state;
                // Clip refuses it if it is not an object.
                state.clip = Clip(s["clip"], at + ".clip", state.name);
            }
            if (s.contains("speed")) {
                state.speed = Number(s["speed"], at + ".speed");
                // Backwards play comes from a negative speed parameter at run time, so the fixed
                // factor must be 0 or more.
                if (state.speed < 0.0f) Fail(at + ".speed", "negative speed");
            }
            if (s.contains("speedParameter")) {
                const std::string name = Name(s["speedParameter"], at + ".speedParameter");
                state.speedParameter = c->FindParameter(name);
                // The test for -1 must come first, as the second half uses the index.
                if (state.speedParameter < 0 ||
                    c->parameters[state.speedParameter].type != ParameterType::Float)
                    Fail(at + ".speedParameter", "no float parameter \"" + name + "\"");
            }
            c->states.push_back(std::move(state));
        }
        if (j.contains("defaultState"))
            c->defaultState = StateIndex(j["defaultState"], ".defaultState", *c);
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) Fail(".transitions", "expected a list");
            for (std::size_t i = 0; i < j["transitions"].size(); ++i) {
                c->transitions.push_back(
                    Transition(j["transitions"][i], ".transitions[" + std::to_string(i) + "]", *c));
            }
        }
        ctx_.SetWhere(base_);
        return c;
    }

  private:
    LoadContext& ctx_;
    std::string base_;
};

// As scene names: longer ones cannot be a file of the animators folder.
constexpr std::size_t kMaxAnimatorNameBytes = 200;

// Refuses ".." anywhere, not only as a whole path part, so a name like "walk..run" is rejected as
// well.
bool SafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

std::shared_ptr<const AnimatorController> ReadAnimatorController(const Json& j, LoadContext& ctx) {
    return Reader(ctx).Controller(j);
}

// Failures up to the file check are reported at the caller's place, where the name was written;
// those inside the file go to a new context. Nothing is cached here: each call reads the file and
// builds a new controller.
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::string& name,
                                                                     LoadContext& ctx) {
    // Names come from content: keep them inside the animators folder.
    if (name.size() > kMaxAnimatorNameBytes) {
        // Quotes just the first 40 bytes, so an overlong name does not flood the message.
        ctx.Fail("animator name \"" + name.substr(0, 40) + "...\" is longer than " +
                 std::to_string(kMaxAnimatorNameBytes) + " bytes");
    }
    if (!SafeName(name)) ctx.Fail("bad animator name \"" + name + "\"");
    const SceneFiles* scenes = ctx.world().services().Get<SceneFiles>();
    const std::filesystem::path root = scenes ? scenes->root() : DefaultContentRoot();
    const std::filesystem::path path = root / "content" / "animators" / (name + ".json");
    const std::string label = "content/animators/" + name + ".json";
    std::error_code ec;
    // The error_code form does not throw, so a path the system cannot examine ends in the same "no
    // animator file" error.
    if (!std::filesystem::is_regular_file(path, ec)) ctx.Fail("no animator file " + label);
    LoadContext fileCtx(ctx.world(), label);
    fileCtx.SetWhere("controller");
    return ReadAnimatorController(SceneFiles::ReadJsonFile(path, label), fileCtx);
}

}  // namespace engine
