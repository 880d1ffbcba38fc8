/*
 * Turns each command into a QAction owned by the window. The action is added both to the window,
 * so its shortcut works there, and to one shared menu. A triggered action hands its function to
 * the form's runner.
 */
#include "FormCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace vantrel::platform {

FormCommands::FormCommands(QWidget& window, Runner runner)
    : window_(window), runner_(std::move(runner)), menu_(new QMenu(&window_)) {
    menu_->setAccessibleName(QStringLiteral("Commands"));
    // The keys that open a context menu, for the whole window: a control with
    // the focus would otherwise open its own, or none.
    auto* open = new QAction(&window_);
    // The Menu key and Shift+F10 both open the menu; WindowShortcut makes them work wherever the
    // focus is in this window.
    open->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    open->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(open, &QAction::triggered, &window_, [this] { OpenMenuFromKeyboard(); });
    window_.addAction(open);
}

FormCommands::~FormCommands() = default;

FormCommands::Id FormCommands::Add(const std::string& caption, const std::string& shortcut, std::function<void()> run) {
    auto* action = new QAction(QString::fromStdString(caption), &window_);
    if (!shortcut.empty())
        action->setShortcut(QKeySequence(QString::fromStdString(shortcut), QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window_, [this, run = std::move(run)] { runner_(run); });
    window_.addAction(action);
    menu_->addAction(action);
    actions_.push_back(action);
    // Ids are indexes into actions_, starting at 0; SetEnabled uses at(), so an Id that was never
    // returned throws std::out_of_range.
    return actions_.size() - 1;
}

void FormCommands::SetEnabled(Id command, bool enabled) { actions_.at(command)->setEnabled(enabled); }

void FormCommands::OpenMenu(const QPoint& global) {
    // The check refuses a second menu while one is open, and an empty menu never opens.
    if (open_ || actions_.empty()) return;
    open_ = true;
    menu_->exec(global);
    open_ = false;
}

void FormCommands::OpenMenuFromKeyboard() {
    const QWidget* focus = QApplication::focusWidget();
    // The menu opens below the focused control's bottom-left corner, but only when that control is
    // in this window.
    if (focus && focus->window() == &window_) OpenMenu(focus->mapToGlobal(QPoint(0, focus->height())));
    else OpenMenu(window_.mapToGlobal(QPoint(0, 0)));
}

}  // namespace vantrel::platform
