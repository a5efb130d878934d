/*
 * Joins a command's look, handler and update rule in one QAction. A click reaches OnExecute
 * through the triggered signal, and both callbacks run under the application's guard. A list is
 * the QObject parent of the actions it adds and refreshes them on idle and before an attached menu
 * opens, so the application object must exist before a list is made.
 */
#include "platform/gui/Actions.h"

#include <QIcon>
#include <QMenu>

#include "platform/gui/Application.h"

TAction::TAction(const QString& name, const QString& caption, QObject* parent)
    : QAction(caption, parent) {
    setObjectName(name);
    // QAction has already flipped a checkable action's tick when triggered arrives.
    connect(this, &QAction::triggered, this, [this](bool checked) {
        // setChecked emits toggled but not triggered, so putting the tick back does not re-enter
        // this handler.
        if (isCheckable())
            setChecked(!checked);
        Execute();
    });
}

void TAction::SetHint(const QString& hint) {
    // For "Open|Opens a game" bar is 4: the tip is "Open", the status text "Opens a game".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    setToolTip(bar < 0 ? hint : hint.left(bar));
    setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void TAction::SetImages(const QPixmap& normal, const QPixmap& hot, const QPixmap& disabled) {
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    // Tool buttons show the Active mode while the mouse is over them.
    if (!hot.isNull())
        icon.addPixmap(hot, QIcon::Active);
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    setIcon(icon);
}

void TAction::Execute() {
    if (OnExecute)
        Application().Guard(OnExecute);
}

void TAction::Update() {
    if (OnUpdate)
        Application().Guard([this] { OnUpdate(*this); });
}

TActionList::TActionList(QObject* parent) : QObject(parent) {
    connect(&Application(), &TApplication::Idle, this, &TActionList::UpdateAll);
}

TAction* TActionList::Add(const QString& name, const QString& caption, const QString& category) {
    auto* action = new TAction(name, caption, this);
    action->Category = category;
    actions_.emplace_back(action);
    return action;
}

TAction* TActionList::Find(const QString& name) const {
    // An action deleted elsewhere leaves a null entry, hence the check; of duplicate names the
    // first added is found.
    for (const auto& action : actions_)
        if (action && action->objectName() == name)
            return action;
    return nullptr;
}

void TActionList::UpdateAll() {
    for (const auto& action : actions_)
        if (action)
            action->Update();
}

void TActionList::AttachMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &TActionList::UpdateAll);
}
