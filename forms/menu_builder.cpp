// The menu bar from a window's menu rows.
#include <QActionGroup>
#include <QMenu>
#include <map>
#include <stdexcept>
#include <string>

#include "forms/builder_parts.h"
#include "qt/qt_strings.h"

namespace hakorune::form_detail {

namespace {

// A checkable row's entry gets its check mark; a row naming a group joins that group's
// exclusive set (made with its first entry, owned by the menu bar).
void SetCheckingAndGroup(QAction& action, const MenuRow& row,
                         std::map<std::string_view, QActionGroup*>& groups) {
    // Set ahead of the early return, so that plain rows get their enabled state too.
    action.setEnabled(row.enabled);
    if (!row.checkable && row.group.empty()) return;
    // A row that names a group becomes checkable even when its own flag is off.
    action.setCheckable(true);
    if (row.group.empty()) return;
    auto [at, added] = groups.try_emplace(row.group, nullptr);
    if (added) {
        at->second = new QActionGroup(action.parent());
        at->second->setObjectName(ToQString(row.group));
        at->second->setExclusive(true);
    }
    at->second->addAction(&action);
}

}  // namespace

// Builds the bar in one pass, so a menu's row must come before the rows that name it as parent;
// otherwise the lookup fails and throws. A row without a parent becomes a menu when it has no
// event, and a direct entry of the bar when it has one.
void BuildMenu(QMenuBar& bar, std::span<const MenuRow> rows) {
    std::map<std::string_view, QMenu*> menus;
    std::map<std::string_view, QActionGroup*> groups;
    for (const MenuRow& row : rows) {
        QObject* entry = nullptr;
        if (!row.parent.empty()) {
            const auto menu = menus.find(row.parent);
            if (menu == menus.end()) {
                throw std::logic_error("no menu " + std::string(row.parent) + " for " +
                                       std::string(row.name));
            }
            entry = row.caption == "-" ? menu->second->addSeparator()
                                       : menu->second->addAction(ToQString(row.caption));
        } else if (!row.event) {
            QMenu* menu = bar.addMenu(ToQString(row.caption));
            // A repeated name keeps the first menu, since emplace does not overwrite, and later
            // children go there.
            menus.emplace(row.name, menu);
            entry = menu;
        } else {
            entry = bar.addAction(ToQString(row.caption));
        }
        entry->setObjectName(ToQString(row.name));
        // The cast gives null for a menu, which is a QMenu and no QAction.
        if (auto* action = qobject_cast<QAction*>(entry)) SetCheckingAndGroup(*action, row, groups);
        if (row.bind) row.bind(entry);
        if (auto* action = qobject_cast<QAction*>(entry); action != nullptr && row.event) {
            // The handler is copied into the connection, which lives on after this loop's row
            // reference is gone.
            QObject::connect(action, &QAction::triggered,
                             [handler = row.event] { RunReportingNow(handler); });
        }
    }
}

}  // namespace hakorune::form_detail
