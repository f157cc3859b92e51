/*
 * Sets up one play session from the command line and feeds it frames. The constructor builds the
 * trace and the recorder the options ask for, and gives the player either the recorder or the real
 * platform, so a recording sits between the two. The callbacks it leaves in the player's options
 * run later, during init. Each frame sets the trace's clock before the player moves, and finish
 * closes everything once.
 */
#include "app/desktop_session.h"

#include <chrono>
#include <iostream>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "platform/posix/file_store.h"

namespace app {

DesktopSession::DesktopSession(const CommandLine& cl, engine::Platform& platform, double startTime)
    : startTime_(startTime) {
    const bool recording = !cl.record.empty();
    if (cl.seed || recording) {
        seed_ = cl.seed ? *cl.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        engine::Random::seed(seed_);
    }
    // A recording gets a trace even without --trace, because finish hands the recorder the trace's
    // line count.
    if (recording || !cl.trace.empty()) trace_ = std::make_unique<SessionTrace>(cl.trace);
    if (recording) {
        std::string why;
        auto file = recordingFile(cl.record, why);
        if (!file)
            engine::Log::warn("the recording " + cl.record + " cannot be written (" + why +
                              "); the game goes on without it");
        // Built even when no file could be opened; the session then still runs on the recorder's
        // clock.
        recorder_ = std::make_unique<SessionRecorder>(platform, std::move(file), startTime);
    }

    PlayerOptions po;
    po.platform = recorder_ ? static_cast<engine::Platform*>(recorder_.get()) : &platform;
    po.world.contentRoot = cl.content;
    po.world.platform = cl.editor ? engine::RuntimePlatform::Editor : engine::RuntimePlatform::AndroidDevice;
    po.world.dataDir = cl.dataDir.empty() ? platform::posix::defaultDataFolder() : cl.dataDir;
    po.scene = cl.scene;
    // A recorded session runs on its own clock, from 0, as its replay does.
    po.startTime = recorder_ ? 0 : startTime;
    po.screenshotDir = cl.screenshotDir.empty() ? "screenshots" : cl.screenshotDir;
    // This callback and the next read desktop_, which is still null here; it is set below, before
    // init can call them.
    po.onEngine = [this](engine::Engine& e) {
        if (trace_) trace_->connect(e, desktop_->host());
    };
    po.beforeFirstScene = [this, cl](engine::Engine& e) {
        if (!recorder_) return;
        RecordingStart start;
        start.seed = seed_;
        start.platform = e.runtimePlatform();
        start.scene = cl.scene;
        start.host = &desktop_->host();
        recorder_->writeStart(start, e);
    };
    desktop_ = std::make_unique<DesktopPlayer>(po, cl.store, cl.showAds);
    // Said on the console, not in the log: a log line would be a line of the trace that no replay writes.
    desktop_->host().onCall = [](const std::string& m, const std::string* arg) {
        std::cerr << "info: host: " << m << (arg ? " " + *arg : std::string()) << "\n";
    };
    if (recorder_) desktop_->setRecorder(recorder_.get());
}

DesktopSession::~DesktopSession() { finish(); }

bool DesktopSession::init(std::string& error) { return desktop_->init(error); }

void DesktopSession::frame(double now) {
    if (recorder_) {
        const double t = recorder_->beginFrame(now);
        if (trace_) trace_->setClock(t);
        desktop_->frame(t);
        return;
    }
    // The trace counts from the session's start while the player gets the raw reading: started at
    // 12.0, a frame at 12.5 is traced at 0.5.
    if (trace_) trace_->setClock(now - startTime_);
    desktop_->frame(now);
}

void DesktopSession::finish() {
    if (finished_) return;
    finished_ = true;
    // The line count is read after the trace has stopped. The player goes last.
    if (trace_) trace_->stop();
    if (recorder_) recorder_->finish(trace_ ? trace_->lines() : 0);
    desktop_->player().shutdown();
}

}  // namespace app
