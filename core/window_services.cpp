#include "core/window_services.h"

#include <QWidget>

namespace core {

void Navigator::unload(QWidget& window) {
    window.close();
}

namespace {

/// Tells the navigator that a handler of the window runs, for as long as it is in scope.
class RunningHandler {
  public:
    RunningHandler(Navigator& navigator, QWidget& window) : navigator_(navigator), window_(window) {
        navigator_.handlerBegins(window_);
    }
    ~RunningHandler() { navigator_.handlerEnds(window_); }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

  private:
    Navigator& navigator_;
    QWidget& window_;
};

}  // namespace

bool runHandler(const WindowServices& services, QWidget& window,
                const std::function<void()>& handler) {
    const RunningHandler running(services.navigator, window);
    return runGuarded(services.failure, handler);
}

}  // namespace core
