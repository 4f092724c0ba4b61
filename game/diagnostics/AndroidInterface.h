#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Developer screen: two raw buttons that call the current Android activity, and a label showing the
// answer of the diagnostic Java class.
class AndroidInterface : public engine::Component {
public:
    // The diagnostic class's JSON answer.
    struct status {
        int ret = 0;
        std::string msg;
        std::string result;
        int severTime = 0;
    };

    // A raw button's rectangle in screen pixels, origin top left.
    struct ScreenRect {
        float x, y, width, height;
    };
    static constexpr ScreenRect kActivityTestButton{200, 400, 800, 200};
    static constexpr ScreenRect kActivityTest2Button{400, 800, 800, 200};
    // What the raw buttons say they call.
    static constexpr const char* kActivityTestCaption = "Activity test";
    static constexpr const char* kActivityTest2Caption = "Activity test2";
    // A button's rectangle moved (and if need be narrowed) so that it lies on a screen of `width`
    // pixels with `margin` to spare at each side: the second button's rectangle is wider than a
    // 1080-pixel screen leaves it.
    static ScreenRect OnScreen(ScreenRect rect, float width, float margin);

    static constexpr const char* kDiagnosticClass = "com.tarvel.zentra.Zentra2Android";
    static constexpr const char* kWaiting = "执行OnBtnClickAsync方法";
    static constexpr const char* kNoAnswer = "Async失败 异步传值为空";

    // --- fields, in declared order ---
    engine::Ref<engine::Text> text;   // not used
    engine::Ref<engine::Text> text2;  // progress and answer of test2

    void Awake() override;

    // The two raw buttons: the activity's "test" with "啊 这", its "test2" with "res".
    void PressActivityTest();
    void PressActivityTest2();

    // The Android side's call back after the activity's "test2": asks the diagnostic class and
    // shows its answer's ret.
    void test2(const std::string& res);

    // Reads a JSON answer into a record of type T; none when the text is not a JSON object.
    template <class T>
    static std::optional<T> GetData2(const std::string& json);

private:
    void Show(const std::string& line);
};

// Members missing or of another kind keep their defaults.
void from_json(const nlohmann::json& j, AndroidInterface::status& s);

template <class T>
std::optional<T> AndroidInterface::GetData2(const std::string& json) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    T record{};
    from_json(j, record);
    return record;
}

}  // namespace game
