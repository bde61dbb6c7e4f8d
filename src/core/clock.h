#pragma once

#include <QDateTime>

namespace tw {

// "Now" in local time; tests pass a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

// Whole days since 1 January 2026 00:00 local time, divided by 7; both truncate toward zero.
int currentWeekNumber(const QDateTime &now);

} // namespace tw
