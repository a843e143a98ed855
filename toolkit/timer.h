#pragma once
// The timer component.
#include "toolkit/controls.h"

#include <memory>

class QTimer;
class TestAccess;

class TTimer : public TComponent {
public:
    TTimer();
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    // Enabling a running timer does not restart its wait.
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    // A changed interval restarts a running timer; an unchanged one changes nothing.
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

private:
    // The timer's event as the message loop delivers it.
    void Fire();
    friend class TestAccess;
    void Restart();
    bool enabled_ = true;
    int interval_ = 1000;
    std::unique_ptr<QTimer> timer_;
};
