#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

// Developer screen: requests and shows an interstitial through the host, and hands the Android back
// key on to the host.
class test : public engine::Component {
public:
    static constexpr double kShowDelaySeconds = 2.0;

    void Awake() override;

    // Prepares an interstitial for this object, then shows one 2 s later.
    void OnClick();
    engine::Routine Load();
    void InterstitialCallback(const std::string& status);
    // The back key: calls the host class's "onBackPressed" with no argument at all.
    void onBackPressed(const std::string& type);
};

}  // namespace game
