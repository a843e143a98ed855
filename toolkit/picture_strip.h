#pragma once
// A strip of drawings of which one frame is shown; never animated, not for the mouse. Each frame
// has its own size; the control does not size itself to its frame.
#include "toolkit/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit_qt {
class StripWidget;
}

class TPictureStrip : public TControl {
public:
    TPictureStrip();
    ~TPictureStrip() override;
    // Frames are drawings carried with the program: "<folder>/01.svg", "02.svg", ... each with
    // its own width and height.
    void LoadFrames(const std::string& folder, int count);
    int FrameCount() const { return int(frames_.size()); }
    int FrameWidth(int i) const;
    int FrameHeight(int i) const;
    int FrameIndex() const { return frameIndex_; }
    void SetFrameIndex(int i);
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;

private:
    void Paint();
    friend class toolkit_qt::StripWidget;
    struct Frame;
    std::vector<std::unique_ptr<Frame>> frames_;
    int frameIndex_ = 0;
};
