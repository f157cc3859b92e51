#include "app/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/address.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/core/node.h"
#include "engine/host/host_bridge.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/registry.h"
#include "engine/serial/scene_loader.h"
#include "engine/store/store.h"
#include "engine/ui/ui_system.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;

namespace app {

namespace {

using engine::serial::Json;

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

bool jsonNumber(const Json& j, double& out) {
    if (j.is_number()) return out = j.get<double>(), true;
    if (j.is_string()) return parseNumber(j.get<std::string>(), out);
    return false;
}

struct TraceLine {
    std::string kind, text;
};

class Runner {
public:
    Runner(const Scenario& s, const RunnerOptions& o, std::ostream& out) : scenario_(s), options_(o), out_(out) {
        baseDir_ = fs::path(s.path).parent_path().string();
        if (baseDir_.empty()) baseDir_ = ".";
        engine::Random::reset();
        if (o.seed) engine::Random::seed(*o.seed);
    }

    ~Runner() {
        if (sink_ >= 0) engine::Log::removeSink(sink_);
        if (engine_) {
            engine_->setPlatform(nullptr);
            engine_->setHost(nullptr);
            engine_.reset();
        }
        engine::Random::reset();
        if (!tempDir_.empty()) {
            std::error_code ec;
            fs::remove_all(tempDir_, ec);
        }
    }

    int run() {
        for (const auto& line : scenario_.lines) {
            line_ = &line;
            execute(line);
        }
        // A file of set-up lines only still starts the game, so its start-up is traced.
        if (!engine_) ensureStarted();
        return status_;
    }

private:
    // --- the trace -----------------------------------------------------------------------------------------
    void emit(const std::string& kind, const std::string& text) {
        const uint64_t frame = engine_ ? engine_->time().frameCount() : 0;
        char when[32];
        std::snprintf(when, sizeof when, "%.3f", realNow_);
        out_ << frame << '\t' << when << '\t' << kind << '\t' << text << '\n';
        trace_.push_back({kind, text});
    }
    void fail(const std::string& why) {
        emit("fail", "line " + std::to_string(line_->number) + ": " + why);
        status_ = 1;
    }

    // --- the world -----------------------------------------------------------------------------------------
    bool ensureStarted() {
        if (engine_) return true;
        engine_ = std::make_unique<engine::Engine>();
        sink_ = engine::Log::addSink(
            [this](engine::LogLevel level, const std::string& text) { emit(engine::logLevelName(level), text); });
        engine_->setPlatform(options_.renderPlatform ? options_.renderPlatform : &headless_);
        host_.setRouter(&engine_->router());
        host_.onCall = [this](const std::string& method, const std::string* arg) {
            emit("host", arg ? method + " " + *arg : method);
        };
        engine_->setHost(&host_);
        auto& ev = engine_->events();
        ev.sceneActivated = [this](const std::string& name) { emit("scene", name); };
        ev.orientationChanged = [this](engine::ScreenOrientation o) {
            emit("orientation", engine::orientationName(o));
        };
        ev.timeScaleChanged = [this](float s) { emit("timescale", engine::serial::formatFloat(s)); };
        ev.soundStarted = [this](const std::string& clip) { emit("sound", clip); };
        eval_ = std::make_unique<AddressEvaluator>(*engine_);

        WorldOptions wo;
        if (!options_.contentRoot.empty()) wo.contentRoot = options_.contentRoot;
        wo.platform = platform_;
        wo.streamingFolder = streaming_;
        if (!options_.dataDir.empty()) {
            wo.dataDir = options_.dataDir;
        } else {
            char pattern[] = "/tmp/mythquiz-run-XXXXXX";
            if (char* d = ::mkdtemp(pattern)) tempDir_ = d;
            wo.dataDir = tempDir_;
        }
        std::string error;
        if (!setupWorld(*engine_, wo, error)) {
            engine::Log::error(error);
            status_ = 1;
            return false;
        }
        for (auto& [key, value] : pendingPrefs_) {
            if (key.empty())
                engine_->store().deleteAll();
            else
                engine_->store().setInt(key, value);
        }
        int index = -1;
        if (!fixture_.empty()) {
            const std::string name = fs::path(fixture_).stem().string();
            index = engine_->scenes().addScene({name, fixture_});
        } else {
            const std::string name = startScene_.empty() ? firstScene(*engine_) : startScene_;
            index = engine_->scenes().indexOf(name);
            if (index < 0)
                engine::Log::error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        }
        if (index >= 0) engine_->scenes().loadNow(*engine_, index);
        return true;
    }

    void frame() {
        const double dt = 1.0 / fps_;
        realNow_ += dt;
        headless_.advance(dt);
        host_.advance(realNow_);
        engine_->tick(dt);
    }

    // --- commands ------------------------------------------------------------------------------------------
    Json value(const std::string& text, bool asReference, std::string& error) {
        if (!text.empty() && (text[0] == '@' || text[0] == '/' || text[0] == '$')) {
            if (asReference) return eval_->argument(text, error);
            AddressValue v = eval_->evaluate(text);
            if (!v.found) {
                error = text + ": " + v.why;
                return Json(nullptr);
            }
            return eval_->json(v);
        }
        return Json(text);
    }

    bool number(const std::string& text, double& out) {
        std::string e;
        Json j = value(text, false, e);
        if (!e.empty()) return fail(e), false;
        if (!jsonNumber(j, out)) return fail("\"" + text + "\" is not a number"), false;
        return true;
    }

    std::string key(const std::string& k) {
        if (k.empty() || k[0] != '@') return k;
        std::string e;
        Json j = value(k, false, e);
        if (!e.empty()) return fail(e), std::string();
        return engine::serial::formatValue(j);
    }

    static bool setupOnly(const ScenarioLine& l) {
        static const char* cmds[] = {"start", "seed", "platform", "fps", "streaming", "host", "random"};
        for (auto* c : cmds)
            if (l.command == c) return true;
        return l.command == "prefs" && (l.args[0] == "clear" || l.args[0][0] != '@');
    }

    void execute(const ScenarioLine& l) {
        const auto& a = l.args;
        const std::string& c = l.command;
        if (!setupOnly(l) && !ensureStarted()) return;
        if (c == "start") {
            if (engine_) return fail("start: the game has already started");
            if (a[0].size() > 5 && a[0].substr(a[0].size() - 5) == ".json")
                fixture_ = (fs::path(baseDir_) / a[0]).string();
            else
                startScene_ = a[0];
        } else if (c == "seed") {
            const auto n = static_cast<uint32_t>(std::strtoul(a[0].c_str(), nullptr, 10));
            engine::Random::seed(n);
        } else if (c == "platform") {
            platform_ = a[0] == "editor"    ? engine::RuntimePlatform::Editor
                        : a[0] == "desktop" ? engine::RuntimePlatform::Desktop
                        : a[0] == "web"     ? engine::RuntimePlatform::Web
                                            : engine::RuntimePlatform::AndroidDevice;
            if (engine_) engine_->setRuntimePlatform(platform_);
        } else if (c == "fps") {
            fps_ = std::atof(a[0].c_str());
        } else if (c == "streaming") {
            streaming_ = (fs::path(baseDir_) / a[0]).string();
            if (engine_) engine_->assets().setStreamingFolder(streaming_);
        } else if (c == "host") {
            if (a[0] == "absent")
                host_.setPresent(false);
            else if (a[0] == "field")
                host_.setField(a[1], a[2] == "-" ? std::nullopt : std::optional<std::string>(a[2]));
            else if (a[0] == "throw")
                host_.setThrows(a[1]);
            else if (a[0] == "reward")
                host_.setRewardAnswer(a[1] == "none" ? std::nullopt : std::optional<std::string>(a[1]),
                                      a.size() == 4 ? std::atof(a[3].c_str()) : 0);
        } else if (c == "random") {
            std::vector<float> values;
            for (auto& v : a) values.push_back(static_cast<float>(std::atof(v.c_str())));
            engine::Random::script(values);
        } else if (c == "prefs") {
            if (a[0] == "clear") {
                if (engine_)
                    engine_->store().deleteAll();
                else
                    pendingPrefs_.clear(), pendingPrefs_.push_back({"", 0});
                return;
            }
            const std::string k = key(a[0]);
            double v;
            if (k.empty() || !(engine_ ? number(a[1], v) : parseNumber(a[1], v))) return;
            if (engine_)
                engine_->store().setInt(k, static_cast<int>(v));
            else
                pendingPrefs_.push_back({k, static_cast<int>(v)});
        } else if (c == "frames") {
            double n;
            if (!number(a[0], n)) return;
            for (long i = 0; i < std::lround(n); ++i) frame();
        } else if (c == "wait") {
            double s;
            if (!number(a[0], s)) return;
            const long n = static_cast<long>(std::ceil(s * fps_ - 1e-6));
            for (long i = 0; i < n; ++i) frame();
        } else if (c == "click") {
            click(a[0]);
        } else if (c == "send") {
            send(a);
        } else if (c == "call") {
            call(a);
        } else if (c == "set") {
            set(a[0], a[1]);
        } else if (c == "let") {
            AddressValue v = eval_->evaluate(a[1]);
            if (!v.found) return fail(a[1] + ": " + v.why);
            eval_->remembered[a[0]] = eval_->json(v);
        } else if (c == "screenshot") {
            if (!options_.renderPlatform) return;
            const std::string dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
            std::error_code ec;
            fs::create_directories(dir, ec);
            if (!options_.renderPlatform->saveScreenshot(dir + "/" + a[0] + ".png"))
                engine::Log::warn("screenshot " + a[0] + " could not be written");
        } else if (c == "print") {
            AddressValue v = eval_->evaluate(a[0]);
            emit("print", a[0] + " = " + eval_->format(v));
        } else if (c == "expect") {
            expect(a);
        }
    }

    void click(const std::string& addr) {
        AddressValue v = eval_->evaluate(addr);
        engine::Node* node = nullptr;
        if (!v.found) {
            fail(addr + ": " + v.why);
        } else if (auto* n = dynamic_cast<engine::Node*>(v.object)) {
            node = n;
        } else if (auto* comp = dynamic_cast<engine::Component*>(v.object)) {
            node = &comp->node();
        } else {
            fail(addr + ": not a node or component");
        }
        if (node) {
            if (auto* ui = engine::ui::UiSystem::of(*engine_)) {
                const engine::Vec2 p = ui->screenCenter(*node);
                engine_->pendingInput().pointer.push_back({engine::PointerEvent::Type::Down, p, 0});
                engine_->pendingInput().pointer.push_back({engine::PointerEvent::Type::Up, p, 0});
            }
        }
        frame();
    }

    void send(const std::vector<std::string>& a) {
        AddressValue v = eval_->evaluate(a[0]);
        engine::Node* node = nullptr;
        if (v.found) {
            if (auto* n = dynamic_cast<engine::Node*>(v.object))
                node = n;
            else if (auto* comp = dynamic_cast<engine::Component*>(v.object))
                node = &comp->node();
        }
        if (!node) {
            fail(a[0] + ": " + (v.found ? std::string("not a node or component") : v.why));
        } else {
            std::string e;
            std::string arg;
            if (a.size() == 3) {
                Json j = value(a[2], false, e);
                if (!e.empty()) return fail(e);
                arg = engine::serial::formatValue(j);
            }
            engine_->router().sendMessage(node->path(), a[1], arg);
        }
        frame();
    }

    void call(const std::vector<std::string>& a) {
        const std::string& addr = a[0];
        const std::string& method = a[1];
        std::vector<Json> args;
        for (size_t i = 2; i < a.size(); ++i) {
            std::string e;
            args.push_back(value(a[i], true, e));
            if (!e.empty()) return fail(e);
        }
        AddressValue v = eval_->evaluate(addr);
        std::vector<engine::Component*> candidates;
        std::unique_ptr<engine::Component> scratch;
        if (v.found) {
            if (auto* comp = dynamic_cast<engine::Component*>(v.object))
                candidates.push_back(comp);
            else if (auto* n = dynamic_cast<engine::Node*>(v.object))
                for (auto& comp : n->components())
                    if (comp->alive()) candidates.push_back(comp.get());
        } else if (addr.size() > 1 && addr[0] == '@' && addr.find_first_of(".#[/:") == std::string::npos) {
            // No live component of the type: its static operations can still be called.
            scratch = engine::serial::ComponentRegistry::global().create(addr.substr(1));
            if (scratch) candidates.push_back(scratch.get());
        }
        if (candidates.empty()) return fail(addr + ": " + (v.found ? "not a component" : v.why));
        engine::serial::EngineResolver resolver(*engine_);
        for (engine::Component* comp : candidates) {
            engine::serial::Fields f = engine::serial::reflect(*comp);
            const engine::serial::MethodEntry* m = f.findMethod(method, args.size());
            if (!m) continue;
            if (scratch && !m->isStatic) return fail(addr + ": no live component for the instance method " + method);
            std::string e;
            bool ok = false;
            try {
                ok = m->invoke(args, &resolver, e);
            } catch (const std::exception& ex) {
                engine::Engine::reportException(comp, method.c_str(), &ex);
                ok = true;
            }
            if (!ok) fail(addr + " " + method + ": " + e);
            return;
        }
        fail(addr + ": no method " + method + " taking " + std::to_string(args.size()) + " argument(s)");
    }

    void set(const std::string& addr, const std::string& text) {
        AddressValue v = eval_->evaluate(addr);
        if (!v.found) return fail(addr + ": " + v.why);
        if (!v.ref) return fail(addr + ": not a field or property that can be set");
        std::string e;
        Json j = value(text, true, e);
        if (!e.empty()) return fail(e);
        engine::serial::EngineResolver resolver(*engine_);
        if (!v.ref->set(j, &resolver, e)) fail("set " + addr + ": " + e);
    }

    bool findLine(const std::string& category, const std::function<bool(const TraceLine&)>& match, bool moveCursor) {
        long& cursor = cursors_[category];
        for (size_t i = static_cast<size_t>(cursor + 1); i < trace_.size(); ++i) {
            const TraceLine& t = trace_[i];
            const bool kindOk =
                category == "log" ? (t.kind == "info" || t.kind == "warn" || t.kind == "error") : t.kind == category;
            if (kindOk && match(t)) {
                if (moveCursor) cursor = static_cast<long>(i);
                return true;
            }
        }
        return false;
    }

    void expect(const std::vector<std::string>& a) {
        const std::string& kind = a[0];
        if (kind == "log" || kind == "log-contains" || kind == "no-log") {
            const std::string& text = a[1];
            const bool contains = kind == "log-contains";
            auto match = [&](const TraceLine& t) {
                return contains ? t.text.find(text) != std::string::npos : t.text == text;
            };
            const bool found = findLine("log", match, kind != "no-log");
            if (kind == "no-log" ? found : !found)
                fail("expect " + kind + " \"" + text +
                     "\": " + (found ? "such a line follows" : "no such line follows"));
            return;
        }
        if (kind == "host" || kind == "no-host") {
            const std::string want = a.size() == 3 ? a[1] + " " + a[2] : a[1];
            auto match = [&](const TraceLine& t) {
                if (kind == "no-host") return t.text == a[1] || t.text.rfind(a[1] + " ", 0) == 0;
                return t.text == want;
            };
            const bool found = findLine("host", match, kind == "host");
            if (kind == "no-host" ? found : !found)
                fail("expect " + kind + " " + want + ": " + (found ? "such a call follows" : "no such call follows"));
            return;
        }
        if (kind == "sound" || kind == "no-sound") {
            auto match = [&](const TraceLine& t) { return t.text == a[1]; };
            const bool found = findLine("sound", match, kind == "sound");
            if (kind == "no-sound" ? found : !found)
                fail("expect " + kind + " " + a[1] + ": " + (found ? "such a sound follows" : "no such sound follows"));
            return;
        }
        const std::string& addr = a[0];
        const std::string& op = a[1];
        AddressValue lv = eval_->evaluate(addr);
        if (!lv.found) return fail("expect " + addr + ": " + lv.why);
        std::string e;
        Json right = value(a[2], false, e);
        if (!e.empty()) return fail("expect " + addr + " " + op + " " + a[2] + ": " + e);
        Json left = eval_->json(lv);
        const std::string ls = eval_->format(lv);
        const std::string rs = engine::serial::formatValue(right);
        bool holds = false;
        double ln, rn;
        const bool numeric = jsonNumber(left, ln) && jsonNumber(right, rn) && !left.is_boolean();
        if (op == "contains") {
            holds = ls.find(rs) != std::string::npos;
        } else if (numeric) {
            const double eps = 1e-4;
            if (op == "==")
                holds = std::fabs(ln - rn) <= eps;
            else if (op == "!=")
                holds = std::fabs(ln - rn) > eps;
            else if (op == "<")
                holds = ln < rn - eps;
            else if (op == "<=")
                holds = ln <= rn + eps;
            else if (op == ">")
                holds = ln > rn + eps;
            else if (op == ">=")
                holds = ln >= rn - eps;
        } else {
            if (op == "==")
                holds = ls == rs;
            else if (op == "!=")
                holds = ls != rs;
            else if (op == "<")
                holds = ls < rs;
            else if (op == "<=")
                holds = ls <= rs;
            else if (op == ">")
                holds = ls > rs;
            else if (op == ">=")
                holds = ls >= rs;
        }
        if (!holds) fail("expect " + addr + " " + op + " " + rs + ": it is " + ls);
    }

    const Scenario& scenario_;
    RunnerOptions options_;
    std::ostream& out_;
    std::string baseDir_;
    const ScenarioLine* line_ = nullptr;
    int status_ = 0;

    std::string startScene_, fixture_, streaming_;
    engine::RuntimePlatform platform_ = engine::RuntimePlatform::AndroidDevice;
    double fps_ = 60;
    std::vector<std::pair<std::string, int>> pendingPrefs_;
    std::string tempDir_;

    platform::headless::HeadlessPlatform headless_;
    engine::ScriptedHost host_{game::hostActivity()};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<AddressEvaluator> eval_;
    int sink_ = -1;
    double realNow_ = 0;
    std::vector<TraceLine> trace_;
    std::map<std::string, long> cursors_{{"log", -1}, {"host", -1}, {"sound", -1}};
};

}  // namespace

int runScenario(const Scenario& scenario, const RunnerOptions& options, std::ostream& trace) {
    Runner runner(scenario, options, trace);
    return runner.run();
}

}  // namespace app
