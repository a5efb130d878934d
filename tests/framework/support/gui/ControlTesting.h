#pragma once
// What the board control tests share: the application object, delivery of posted messages,
// and a log of the control's events in the order they fire.
#include <functional>
#include <string>
#include <vector>

class TGameBoardControl;

void EnsureApplication();
// Delivers everything posted so far, and what the delivery posts in turn.
void DeliverPostedMessages();
// Keeps the GUI thread's events flowing until condition holds or 10 s pass; the result is
// the condition's.
bool WaitUntil(const std::function<bool()>& condition);

class TEventLog {
public:
    // Hooks every notification of control (replacing handlers set before).
    explicit TEventLog(TGameBoardControl& control);
    std::vector<std::string> names;
    void Clear() { names.clear(); }
    int Count(const std::string& name) const;
};
