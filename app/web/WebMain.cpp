// The browser page's entry: reads the page address's flags, starts the game on the canvas, routes
// mouse, touch, keys and the page's visibility to it and runs it on the page's animation frames.
//
// Flags (ringpour.html?trace&seed=7): `trace` writes the game's trace events to the console;
// `seed=N` seeds the game's random draws.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/web/WebGame.h"

#ifndef RINGPOUR_PLAYABLE
#define RINGPOUR_PLAYABLE 0
#define RINGPOUR_PLAYABLE_LEVELS 0
#define RINGPOUR_STORE_URL ""
#endif

namespace {

using app::web::WebGame;
using Type = app::AppEvent::Type;

std::unique_ptr<WebGame> webGame;

// The value of a flag in the page address: "" for a bare flag, null when absent (caller frees).
EM_JS(char*, ringpour_page_flag, (const char* name), {
    const params = new URLSearchParams(globalThis.location ? location.search : "");
    const key = UTF8ToString(name);
    if (!params.has(key)) return 0;
    const text = params.get(key) || "";
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

bool HasFlag(const char* name, std::string* value = nullptr) {
    char* text = ringpour_page_flag(name);
    if (!text) return false;
    if (value) *value = text;
    std::free(text);
    return true;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Type kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Type::Press : type == EMSCRIPTEN_EVENT_MOUSEUP ? Type::Release
                                                                                                         : Type::Move;
    if (webGame) webGame->Pointer(kind, {static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
    return EM_FALSE;
}

// The first finger is the pointer; the page's default (scrolling, the mouse events it would make
// up) is held back so a tap arrives once.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? Type::Press
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::Move
                                                               : Type::Release;
        if (webGame) webGame->Pointer(kind, {static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
        break;
    }
    return EM_TRUE;
}

// Digits tap that pillar, R retries, Escape is the back key (as on the desktop).
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (!webGame || e->repeat || e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    const std::string key = e->key;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') webGame->Key(key[0]);
    else if (key == "r" || key == "R") webGame->Key('r');
    else if (key == "Escape") webGame->Back();
    else return EM_FALSE;
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (webGame) webGame->Visible(!e->hidden);
    return EM_FALSE;
}

void OnFrame() {
    if (webGame) webGame->Frame(emscripten_get_now());
}

std::string PointText(std::optional<glm::vec2> p) {
    return p ? std::to_string(p->x) + "," + std::to_string(p->y) : std::string();
}

std::string answer;  // the last text handed to the page

}  // namespace

// For the page and the browser tests: where things are, in canvas CSS pixels ("x,y", or "" when
// absent), the game's state as the scenario runner dumps it, and for measuring the frames drawn
// ("at:work,..." in milliseconds).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* ringpour_object_point(const char* name) {
    answer = webGame ? PointText(webGame->ObjectPoint(name)) : "";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ringpour_pillar_point(int index) {
    answer = webGame ? PointText(webGame->PillarPoint(index)) : "";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ringpour_dump() {
    answer = webGame ? webGame->DumpState() : "null";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ringpour_take_frame_times() {
    answer.clear();
    if (webGame)
        for (const WebGame::FrameTime& f : webGame->TakeFrameTimes())
            answer += (answer.empty() ? "" : ",") + std::to_string(f.at) + ":" + std::to_string(f.work);
    return answer.c_str();
}
// The page around the playable holds the game (1) or lets it go on (0).
EMSCRIPTEN_KEEPALIVE void ringpour_hold(int held) {
    if (webGame) webGame->Hold(held != 0);
}
EMSCRIPTEN_KEEPALIVE int ringpour_frames_drawn() { return webGame ? static_cast<int>(webGame->framesDrawn()) : 0; }
}

EM_JS(void, ringpour_mark, (const char* name), {
    if (typeof performance.mark === "function") performance.mark(UTF8ToString(name));
});

int main() {
    // For measuring start-up: the runtime is up (page, script and wasm loaded and compiled).
    ringpour_mark("ringpour-main");
    WebGame::Options options;
    options.trace = HasFlag("trace");
    std::string seed;
    if (HasFlag("seed", &seed)) options.seed = std::strtoull(seed.c_str(), nullptr, 10);
    options.playable = RINGPOUR_PLAYABLE != 0;
    options.playableLevels = RINGPOUR_PLAYABLE_LEVELS;
    options.storeUrl = RINGPOUR_STORE_URL;
    webGame = std::make_unique<WebGame>(options);
    if (!webGame->Start()) {
        webGame.reset();
        return 1;
    }
    const char* canvas = options.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, OnMouse);
    // Releases and drags outside the canvas still end the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(OnFrame, 0, false);
    return 0;
}
