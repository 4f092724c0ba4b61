/*
 * Drives the game without a window from one-line text commands, with time moving only when a
 * command steps it. The constructor ties the log, the store and the core to the trace. Execute
 * strips comments and splits a line, and RunCommand carries it out. A bad line goes through Fail,
 * which traces an error and makes Run stop with 1. Store, answer and resource commands work before
 * start, so a script can prepare its world first; input and time commands need a running game.
 */
#include "app/runner/ScenarioRunner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/StateDump.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/store/SqliteStore.h"
#include "engine/ui/EventSystem.h"
#include "game/bridge/HostMessages.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/scene/BoardPoints.h"
#ifdef RINGPOUR_HAS_JVM
#include "platform/android/jni/JvmHost.h"
#endif

namespace runner {

namespace {
// Any run of whitespace parts two words, so a blank line gives an empty list.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The text after the first `count` words of the line (spaces inside kept, one separator dropped).
std::string RestAfter(const std::string& line, size_t count) {
    // For "store text k a b" and count 3, pos stops at 5, 10 and 12, and substr(13) gives "a b".
    // With two spaces before the a, the second would stay in the result.
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string::npos) return "";
        pos = line.find(' ', pos);
        if (pos == std::string::npos) return "";
    }
    return pos + 1 <= line.size() ? line.substr(pos + 1) : "";
}

// from_chars accepts no leading space or plus sign and reports a value out of range as an error.
// Requiring ptr == end also turns down trailing text, so "12x" gives nullopt.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The whole file at a machine path (a script names its own files), or nullopt when unreadable.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// mkdtemp replaces the X characters in place, hence the writable copy with its own terminating
// zero. Returns an empty string on failure.
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ringpour-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return "";
    return buffer.data();
}
}  // namespace

// The order of the steps matters: the log and the store are watched before the core exists, so the
// trace already sees what the core's construction writes to them, and the Java host comes last
// because its answers go to the core's inbox. files_ is built from options_ because the parameter
// has been moved from by then.
ScenarioRunner::ScenarioRunner(Options options, std::ostream& traceOut)
    : options_(std::move(options)), trace_(traceOut), files_(options_.assetDir) {
    trace_.WatchLog(log_);
    std::string dataDir = options_.dataDir;
    // tempDir_ marks the folder as the runner's own; the destructor deletes it, but not a folder
    // given in the options.
    if (dataDir.empty()) dataDir = tempDir_ = MakeTempDir();
    std::unique_ptr<platform::SqliteStore> sqlite =
        platform::SqliteStore::Open((std::filesystem::path(dataDir) / "ringpour.db").string(), log_);
    // A database that cannot be opened does not stop the run; it goes on with a MemoryStore.
    if (sqlite) store_ = std::move(sqlite);
    else store_ = std::make_unique<engine::MemoryStore>();
    trace_.WatchStore(*store_);
    // Must follow WatchStore: it wraps the observer already on the store and calls that one first,
    // so the last write reaches the trace before the process dies.
    ArmKillSwitch();

    app::Services services;
    services.files = &files_;
    services.store = store_.get();
    services.bridge = &host_;
    services.audio = &audio_;
    services.seed = options_.seed;
    core_ = std::make_unique<app::AppCore>(services, log_);
    trace_.WatchCore(*core_);
    if (!options_.jvmClassPath.empty()) StartJavaHost();
}

// For the kill storm: with RINGPOUR_KILL_AFTER_WRITES=N in the environment the process kills itself
// with SIGKILL right after the Nth store write (counted from the first, the script's own included),
// as a phone's system may kill the game at any moment. Just before, it writes to stderr how many
// of those N writes were committed ("RINGPOUR_KILL_AFTER_WRITES: killed after write N, M
// committed"): the store after the kill must hold exactly the trace's first M writes.
void ScenarioRunner::ArmKillSwitch() {
    const char* setting = std::getenv("RINGPOUR_KILL_AFTER_WRITES");
    if (!setting || !*setting) return;
    char* end = nullptr;
    const long long after = std::strtoll(setting, &end, 10);
    // Text after the number or a value below 1 leaves the store's observer as it is.
    if (*end != '\0' || after < 1) return;
    engine::KeyValueStore& store = *store_;
    store.SetObserver([traceObserver = store.observer(), &store, after, writes = 0LL, committed = 0LL,
                       commitsSeen = 0LL](const engine::StoreChange& change) mutable {
        if (traceObserver) traceObserver(change);
        // Example: writes 1 to 3 share a transaction that commits, and write 4 opens a new one. At
        // write 4 commits() has changed, so committed becomes 3, and it stays 3 because write 4 is
        // still inside its transaction.
        ++writes;
        // A commit since the last write made every earlier write durable; a write outside a
        // transaction is durable itself.
        if (store.commits() != commitsSeen) committed = writes - 1;
        if (!store.InTransaction()) committed = writes;
        commitsSeen = store.commits();
        if (writes == after) {
            std::fprintf(stderr, "RINGPOUR_KILL_AFTER_WRITES: killed after write %lld, %lld committed\n", writes,
                         committed);
            // SIGKILL runs no exit handlers, so buffered C output would be lost without this
            // flush.
            std::fflush(nullptr);
            std::raise(SIGKILL);
        }
    });
}

// On failure jvm_ stays null and the reason is left in hostError_, which Run reports before it
// reads a line. On success, host calls are delegated to the Java side and its answers come back
// through the core's inbox.
void ScenarioRunner::StartJavaHost() {
#ifdef RINGPOUR_HAS_JVM
    jvm_ = platform::jni::JvmHost::Start(options_.jvmClassPath, log_, hostError_);
    if (!jvm_) return;
    host_.SetDelegate(&jvm_->bridge());
    jvm_->RouteAnswers(&core_->hostInbox());
#else
    hostError_ = "this build has no Java support (no JDK was found when it was built)";
#endif
}

// Takes things down in the reverse of their dependencies: answers are cut off first, then the core
// goes while the host and store it points to still exist, then the Java host, then the store. The
// temporary folder goes last, since the database inside it has to be closed by then.
ScenarioRunner::~ScenarioRunner() {
#ifdef RINGPOUR_HAS_JVM
    if (jvm_) jvm_->RouteAnswers(nullptr);  // the core's inbox goes first; the bridge after it
#endif
    core_.reset();
#ifdef RINGPOUR_HAS_JVM
    jvm_.reset();
#endif
    store_.reset();
    if (!tempDir_.empty()) {
        // With an error_code, a failed delete is reported in ec instead of being thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

// Called ahead of each line this class emits itself, so the trace's time is brought up to date
// first.
void ScenarioRunner::SyncTime() { trace_.SyncTime(); }

void ScenarioRunner::StartSession() {
    // Init can refuse to start the game, hence the running() test before the session is used.
    core_->Init(options_.diagnostics ? app::AppCore::SceneKind::Diagnostics : app::AppCore::SceneKind::Game);
    // A script sees the warnings for levels that make no puzzle within its `start`, as it sees every
    // other line the start writes; there is no first frame to draw before them.
    if (core_->running()) session().FinishStart();
}

// Returns false so that a command can end with `return Fail(...)`, which stops Run at that line.
bool ScenarioRunner::Fail(const std::string& why) {
    SyncTime();
    trace_.trace().Emit("error", {{"text", why}});
    return false;
}

int ScenarioRunner::Run(std::istream& script) {
    // A Java host that was asked for but did not start fails the whole script here, before its
    // first command. Callers that use Execute directly do not pass this check.
    if (!hostError_.empty()) {
        Fail("--jvm: " + hostError_);
        return 1;
    }
    for (std::string line; std::getline(script, line);) {
        // Lets scripts with CRLF line endings run, as getline leaves the carriage return in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!Execute(line)) return 1;
    }
    return 0;
}

bool ScenarioRunner::Execute(const std::string& rawLine) {
    // Without a '#' this is npos, and substr(0, npos) below yields the whole line.
    const size_t hash = rawLine.find('#');
    // '#' starts a comment, except inside the free text of store text / answer / callback.
    const std::vector<std::string> head = SplitWords(rawLine.substr(0, hash));
    if (head.empty()) return true;
    const std::string& command = head[0];
    // For "store text k a#b" the head is cut to "store text k a", which is enough to recognise
    // free text; the raw line is then passed on and the value stays "a#b".
    const bool freeText = (command == "store" && head.size() > 1 && head[1] == "text") || command == "answer" ||
                          command == "callback";
    const std::string line = freeText ? rawLine : rawLine.substr(0, hash);
    return RunCommand(command, SplitWords(line), line);
}

void ScenarioRunner::Advance(double seconds) {
    if (!core_->running() || seconds <= 0) return;
    // Rounds up to whole frames: 0.11 s at 60 fps is 6.6 and gives 7. The small subtraction
    // absorbs floating-point noise, so a product of 6.0000000001 gives 6 frames and not 7.
    const long long frames = static_cast<long long>(std::ceil(seconds * options_.fps - 1e-6));
    RunFrames(frames);
}

void ScenarioRunner::RunFrames(long long frames) {
    const double dt = 1.0 / options_.fps;
    // running() is tested before each frame because a step may end the game.
    for (long long i = 0; i < frames && core_->running(); ++i) core_->Step(dt);
}

// Press and release arrive together before a single step, so a click costs exactly one frame of
// game time.
void ScenarioRunner::Click(glm::vec2 screen) {
    core_->Deliver({engine::PointerInput::Type::Press, screen});
    core_->Deliver({engine::PointerInput::Type::Release, screen});
    core_->Step(1.0 / options_.fps);
}

std::optional<glm::vec2> ScenarioRunner::PillarPoint(int index) const { return game::PillarScreenPoint(index); }

std::optional<glm::vec2> ScenarioRunner::ObjectPoint(engine::GameObject& object) const {
    return core_->session().scene().events().ScreenPointOf(object);
}

// Prefers an active object and otherwise takes the first match of the scene walk; null when there
// is none. A name may also be the tail of a path, cut at a slash: "Panel/Ok" matches
// "Root/Panel/Ok" but not "Root/BigPanel/Ok", where the character before the tail is a g.
engine::GameObject* ScenarioRunner::FindObject(const std::string& name) const {
    engine::Scene& scene = core_->session().scene();
    if (engine::GameObject* active = scene.FindActive(name)) return active;
    engine::GameObject* found = nullptr;
    scene.ForEachObject([&](engine::GameObject& o) {
        if (found) return;
        const std::string path = o.Path();
        if (o.name() == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                                 path[path.size() - name.size() - 1] == '/'))
            found = &o;
    });
    return found;
}

// Writes straight to the store without asking for a running game, so a script can lay down saved
// values before start. clear is handled first because it takes no key.
bool ScenarioRunner::StoreCommand(const std::vector<std::string>& w, const std::string& line) {
    if (w.size() >= 2 && w[1] == "clear") {
        store_->ClearAll();
        return true;
    }
    if (w.size() < 3) return Fail("store: expected store int|float|text KEY VALUE, or store clear");
    const std::string& type = w[1];
    const std::string& key = w[2];
    // Handled before the four-word test because the value may contain spaces or be missing: "store
    // text k" stores an empty string.
    if (type == "text") {
        store_->SetString(key, RestAfter(line, 3));
        return true;
    }
    if (w.size() != 4) return Fail("store " + type + ": expected one value");
    if (type == "int") {
        auto v = ParseNumber<int>(w[3]);
        if (!v) return Fail("store int: malformed number \"" + w[3] + "\"");
        store_->SetInt(key, *v);
        return true;
    }
    if (type == "float") {
        char* end = nullptr;
        const float v = std::strtof(w[3].c_str(), &end);
        // strtof also accepts "inf" and "nan" and turns overflow into infinity; isfinite refuses
        // all of these.
        if (w[3].empty() || *end != '\0' || !std::isfinite(v)) return Fail("store float: malformed number \"" + w[3] + "\"");
        store_->SetFloat(key, v);
        return true;
    }
    return Fail("store: unknown type \"" + type + "\"");
}

// `w` holds the words with the command first, and `line` the same text unsplit, for arguments
// whose spaces count. Each branch checks the number of words before it indexes them, and a false
// result has always gone through Fail.
bool ScenarioRunner::RunCommand(const std::string& c, const std::vector<std::string>& w, const std::string& line) {
    if (c == "resource") {
        if (w.size() != 3) return Fail("resource: expected resource NAME PATH");
        // An unreadable path is not an error here: SetText then receives nullopt.
        session().resources().SetText(w[1], ReadFile(w[2]));
        return true;
    }
    if (c == "store") return StoreCommand(w, line);
    if (c == "answer") {
        if (w.size() < 3) return Fail("answer: expected answer METHOD ARG REPLY");
        host_.SetAnswer(w[1], w[2], RestAfter(line, 3));
        return true;
    }
    if (c == "nullanswer") {
        if (w.size() != 2) return Fail("nullanswer: expected nullanswer METHOD");
        host_.SetNullAnswer(w[1]);
        return true;
    }
    if (c == "seed") {
        auto v = w.size() == 2 ? ParseNumber<uint64_t>(w[1]) : std::nullopt;
        if (!v) return Fail("seed: expected seed N");
        session().random().Seed(*v);
        return true;
    }
    if (c == "start") {
        if (core_->running()) return Fail("start: the game is already running");
        started_ = true;
        StartSession();
        // True even when the game refused to start; the next command that needs a running game
        // reports it.
        return true;
    }
    if (c == "restart") {
        // The core, store and host objects stay in place and only the session starts anew. Unlike
        // start, this is accepted whether or not a game is running.
        core_->Quit();
        SyncTime();
        StartSession();
        return true;
    }
    if (c == "dump") {
        SyncTime();
        // Without a running game the scene is null, so the store can be dumped before start as
        // well.
        trace_.trace().Emit("dump", {{"state", DumpState(core_->running() ? &session().scene() : nullptr, *store_)}});
        return true;
    }
    if (c == "callback") {
        if (w.size() < 3) return Fail("callback: expected callback OBJECT METHOD REST");
        // Uses the same inbox as the Java host's answers, so a script can play the host's part.
        core_->hostInbox().Post({w[1], w[2], RestAfter(line, 3)});
        return true;
    }

    // The rest need a running game.
    if (!core_->running()) return Fail(c + ": the game is not running (start it first, or it refused to start)");
    if (c == "advance") {
        char* end = nullptr;
        const double seconds = w.size() == 2 ? std::strtod(w[1].c_str(), &end) : -1;
        // The word count must be tested first: `end` is still null when strtod did not run.
        if (w.size() != 2 || *end != '\0' || !std::isfinite(seconds) || seconds < 0) return Fail("advance: expected advance SECONDS");
        Advance(seconds);
        return true;
    }
    if (c == "back") {
        core_->Event(app::AppEvent::Back());
        return true;
    }
    if (c == "frames") {
        auto n = w.size() == 2 ? ParseNumber<long long>(w[1]) : std::nullopt;
        if (!n || *n < 0) return Fail("frames: expected frames N");
        RunFrames(*n);
        return true;
    }
    if (c == "tap") {
        auto n = w.size() == 2 ? ParseNumber<int>(w[1]) : std::nullopt;
        if (!n) return Fail("tap: expected tap N");
        auto point = PillarPoint(*n);
        if (!point) return Fail("tap: no pillar " + w[1] + " on the board in play");
        Click(*point);
        return true;
    }
    if (c == "click") {
        if (w.size() != 2) return Fail("click: expected click NAME");
        // Only active objects can be clicked, so this does not use FindObject, which also finds
        // others for inspect.
        engine::GameObject* object = session().scene().FindActive(w[1]);
        if (!object || !object->activeInHierarchy()) return Fail("click: no active object \"" + w[1] + "\"");
        auto point = ObjectPoint(*object);
        if (!point) return Fail("click: \"" + w[1] + "\" is not on screen");
        Click(*point);
        return true;
    }
    if (c == "press" || c == "release" || c == "move") {
        auto x = w.size() == 3 ? ParseNumber<int>(w[1]) : std::nullopt;
        auto y = w.size() == 3 ? ParseNumber<int>(w[2]) : std::nullopt;
        float fx = 0, fy = 0;
        // Two whole numbers are taken as they are; anything else, such as 10.5, falls through to
        // strtof.
        if (x && y) {
            fx = static_cast<float>(*x);
            fy = static_cast<float>(*y);
        } else {
            char *e1 = nullptr, *e2 = nullptr;
            // x and y are also empty when the word count is wrong, so it is checked here before
            // w[1] and w[2] are read.
            if (w.size() != 3) return Fail(c + ": expected " + c + " X Y");
            fx = std::strtof(w[1].c_str(), &e1);
            fy = std::strtof(w[2].c_str(), &e2);
            if (*e1 != '\0' || *e2 != '\0') return Fail(c + ": expected " + c + " X Y");
        }
        const auto type = c == "press" ? engine::PointerInput::Type::Press
                          : c == "release" ? engine::PointerInput::Type::Release
                                           : engine::PointerInput::Type::Move;
        // Delivered without a step, unlike Click: the script decides with advance or frames how
        // long a press is held.
        core_->Deliver({type, {fx, fy}});
        return true;
    }
    if (c == "inspect") {
        if (w.size() != 2) return Fail("inspect: expected inspect NAME");
        engine::GameObject* object = FindObject(w[1]);
        if (!object) return Fail("inspect: no object \"" + w[1] + "\"");
        SyncTime();
        trace_.trace().Emit("inspect", InspectObject(*object));
        return true;
    }
    // Reached only while the game runs; before that, an unknown command gets the "not running"
    // error instead.
    return Fail("unknown command \"" + c + "\"");
}

}  // namespace runner
