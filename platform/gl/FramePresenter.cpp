#include "platform/gl/FramePresenter.h"

namespace platform::gl {

FramePresenter::~FramePresenter() = default;

void FramePresenter::Begin(GlslDialect dialect) {
    dialect_ = dialect;
    renderer_ = FrameRenderer::Begin(dialect);
    renderer_->ResolveInPresent(options_.resolveInPresent);
    dirty_ = true;
}

bool FramePresenter::Ready(std::string& error) { return renderer_ && renderer_->Ready(error); }

bool FramePresenter::Draw(engine::FrameSource& source, glm::ivec2 pixels, glm::ivec2 corner) {
    if (!ready()) return false;
    if (options_.multisampledWindow) {
        const engine::FrameDescription& frame = source.Describe(pixels);
        if (!dirty_ && !renderer_->FrameChanged(frame)) return false;
        stats_ = renderer_->RenderToWindow(frame, corner);
    } else if (dirty_) {
        // Drawn whatever it shows: the interface is painted while the board is drawn.
        std::future<void> ui = source.DescribeBoardFirst(pixels);
        stats_ = renderer_->Render(source.last(), [&ui] { ui.get(); });
    } else {
        const engine::FrameDescription& frame = source.Describe(pixels);
        if (!renderer_->FrameChanged(frame)) return false;
        stats_ = renderer_->Render(frame);
    }
    dirty_ = false;
    ++framesDrawn_;
    return true;
}

void FramePresenter::WarmUp(engine::FrameSource& source) {
    if (renderer_) renderer_->WarmUp();
    source.WarmUp();
}

void FramePresenter::Release() {
    if (renderer_) renderer_->ReleaseDevice();
}

bool FramePresenter::Restore(std::string& error) {
    dirty_ = true;
    return renderer_ && renderer_->RestoreDevice(error);
}

bool FramePresenter::Rebuild(std::string& error) {
    // The old renderer's deletes go to the new context, which holds none of those names yet, so
    // they are ignored; then everything is made again.
    renderer_.reset();
    return Build(dialect_, error);
}

}  // namespace platform::gl
