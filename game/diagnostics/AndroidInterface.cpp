/*
 * Sends two test calls to the current Android activity and shows what a diagnostic Java object
 * answers. Awake registers "test2" as a host method, and when the host calls it, the component
 * creates the object, asks it for text and releases it. The label text2 goes from a waiting line
 * to either a failure line or the answer, which is reduced to its ret number when it parses as a
 * JSON object.
 */
#include "game/diagnostics/AndroidInterface.h"

#include <algorithm>
#include <limits>

#include "engine/host/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {
void ReadInt(const nlohmann::json& j, const char* key, int& into) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return;
    const auto v = it->get<long long>();
    // A number beyond int, such as 3000000000, leaves the field at its default rather than being
    // cut down.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) into = static_cast<int>(v);
}

void ReadText(const nlohmann::json& j, const char* key, std::string& into) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string()) into = it->get<std::string>();
}
}  // namespace

void from_json(const nlohmann::json& j, AndroidInterface::status& s) {
    ReadInt(j, "ret", s.ret);
    ReadText(j, "msg", s.msg);
    ReadText(j, "result", s.result);
    ReadInt(j, "severTime", s.severTime);
}

AndroidInterface::ScreenRect AndroidInterface::OnScreen(ScreenRect rect, float width, float margin) {
    // Narrowing comes first because the clamp's upper bound depends on the width. The second
    // button (x 400, width 800) on a 1080 screen with margin 40 keeps its width and moves to x
    // 240, so it ends at 1040.
    rect.width = std::min(rect.width, width - 2 * margin);
    rect.x = std::clamp(rect.x, margin, width - margin - rect.width);
    return rect;
}

void AndroidInterface::Awake() {
    // The handler holds a Ref, so a call that arrives after the component is gone does nothing.
    RegisterHostMethod("test2", [self = engine::Ref<AndroidInterface>(this)](const std::string& res) {
        if (AndroidInterface* a = self.Get()) a->test2(res);
    });
}

void AndroidInterface::PressActivityTest() {
    engine::NativeBridge& bridge = scene().bridge();
    bridge.CallInstance(bridge.CurrentActivity(), "test", {"啊 这"});
}

void AndroidInterface::PressActivityTest2() {
    engine::NativeBridge& bridge = scene().bridge();
    bridge.CallInstance(bridge.CurrentActivity(), "test2", {"res"});
}

void AndroidInterface::test2(const std::string&) {
    Show(kWaiting);
    engine::NativeBridge& bridge = scene().bridge();
    const engine::NativeBridge::ObjectId diagnostic = bridge.NewObject(kDiagnosticClass);
    const std::optional<std::string> answer =
        diagnostic ? bridge.CallInstanceText(diagnostic, "test2", {"res"}) : std::nullopt;
    // The answer is already an owned string, so the object can be released before the result is
    // examined, on success and failure alike.
    if (diagnostic) bridge.ReleaseObject(diagnostic);
    if (!answer) {
        Show(kNoAnswer);
        return;
    }
    // This raw text stays on the label only if parsing fails; otherwise ret replaces it at once.
    Show(*answer);
    if (const std::optional<status> read = GetData2<status>(*answer)) Show(std::to_string(read->ret));
    else scene().log().Error("Diagnostic answer is not a JSON object: " + *answer);
}

void AndroidInterface::Show(const std::string& line) {
    if (engine::Text* label = text2.Get()) label->text = line;
}

}  // namespace game
