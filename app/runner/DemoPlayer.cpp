#include "app/runner/DemoPlayer.h"

namespace runner {

int DemoPlayer::Play(std::ostream& out) {
    out << "demo: not available yet\n";
    return 1;
}

}  // namespace runner
