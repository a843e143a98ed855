/*
 * Wraps a QTimer. Restart stops it and starts it again only while it is enabled, has a positive
 * interval and has an OnTimer handler; each timeout runs the handler through RunGuarded.
 */
#include "toolkit/timer.h"
#include "toolkit/application.h"

#include <QTimer>

TTimer::TTimer() : timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Fire(); });
}

TTimer::~TTimer() = default;

void TTimer::Restart() {
    timer_->stop();
    if (enabled_ && interval_ > 0 && OnTimer)
        timer_->start(interval_);
}

void TTimer::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    Restart();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    Restart();
}

void TTimer::Fire() {
    if (OnTimer)
        RunGuarded([this] { OnTimer(this); });
}
