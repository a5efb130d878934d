#pragma once
// The life of either program after its rules unit is initialised: the application object
// with its title and version block, the main window (the only form made at start), then the
// message loop until the window closes.
#include <QWidget>
#include <functional>
#include <memory>

int RunMainWindow(int argc, char* argv[], const char* title,
                  const std::function<std::unique_ptr<QWidget>()>& createForm);
