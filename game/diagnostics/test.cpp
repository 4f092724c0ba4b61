/*
 * Drives an interstitial test by messages to the host. Awake registers two methods the host can
 * call; a click sends the prepare request with this object's name, and the Load coroutine sends
 * the show request after the delay.
 */
#include "game/diagnostics/test.h"

#include "engine/host/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"

namespace game {

void test::Awake() {
    const auto self = engine::Ref<test>(this);
    RegisterHostMethod(host::kInterstitialCallback, [self](const std::string& status) {
        if (test* t = self.Get()) t->InterstitialCallback(status);
    });
    RegisterHostMethod(host::kOnBackPressed, [self](const std::string& type) {
        if (test* t = self.Get()) t->onBackPressed(type);
    });
}

void test::OnClick() {
    PemraUtility::SendMessageToAnroid(host::kInitInterstitial, gameObject().name());
    StartCoroutine(Load());
}

// The wait is a fixed time: InterstitialCallback only logs and does not start or hold back the
// show request.
engine::Routine test::Load() {
    co_await engine::WaitForSeconds(kShowDelaySeconds);
    PemraUtility::SendMessageToAnroid(host::kShowInterstitial, "");
}

void test::InterstitialCallback(const std::string& status) { scene().log().Info(status + "测试回复"); }

void test::onBackPressed(const std::string&) {
    scene().log().Info("调用到了我，啦啦啦~~~~~");
    scene().bridge().CallStatic(host::kHostClass, host::kOnBackPressed, {});
    scene().log().Info("走到这里，就已经调用安卓的方法了");
}

}  // namespace game
