#pragma once
// Commands in the manner of the class library's actions: every menu item, tool button and
// short-cut of a window takes caption, enabled and ticked state from one action, an action
// list runs the update rules, and the execute handler does the work.
#include <QAction>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QMenu;

class TAction : public QAction {
    Q_OBJECT
public:
    TAction(const QString& name, const QString& caption, QObject* parent);

    std::function<void()> OnExecute;
    // The update rule: sets the enabled and ticked state of the action it is given, this one.
    // Without one the action stays enabled.
    std::function<void(TAction& action)> OnUpdate;
    QString Category;

    // "short|long": the short part is the tool tip, the long part the status text.
    void SetHint(const QString& hint);

    // The tool bar's three looks: normal, under the mouse (hot) and disabled.
    void SetImages(const QPixmap& normal, const QPixmap& hot, const QPixmap& disabled);

    // What a click on a menu item or button does: the handler, its errors reported by the
    // application's error handler. A ticked action is not ticked by the click itself; only
    // the handler or the update rule changes the tick.
    void Execute();
    void Update();
};

class TActionList : public QObject {
    Q_OBJECT
public:
    // Runs every update rule at each idle pass of the application.
    explicit TActionList(QObject* parent = nullptr);

    TAction* Add(const QString& name, const QString& caption, const QString& category = {});
    const std::vector<QPointer<TAction>>& Actions() const { return actions_; }
    TAction* Find(const QString& name) const;

    void UpdateAll();
    // Runs every update rule each time the menu opens, before it is shown.
    void AttachMenu(QMenu* menu);

private:
    std::vector<QPointer<TAction>> actions_;
};
