// The menu bar from a window's menu rows.
#include <QMenu>
#include <map>
#include <stdexcept>
#include <string>

#include "forms/builder_parts.h"
#include "qt/qt_strings.h"

namespace hakorune::form_detail {

void BuildMenu(QMenuBar& bar, std::span<const MenuRow> rows) {
    std::map<std::string_view, QMenu*> menus;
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
            menus.emplace(row.name, menu);
            entry = menu;
        } else {
            entry = bar.addAction(ToQString(row.caption));
        }
        entry->setObjectName(ToQString(row.name));
        if (row.bind) row.bind(entry);
        if (auto* action = qobject_cast<QAction*>(entry); action != nullptr && row.event) {
            QObject::connect(action, &QAction::triggered,
                             [handler = row.event] { RunReportingNow(handler); });
        }
    }
}

}  // namespace hakorune::form_detail
