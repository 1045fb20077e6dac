#include "ui/accessibility/accessibility_factory.h"

#include "ui/accessibility/accessible_announcer.h"
#include "ui/accessibility/accessible_drop_down_list.h"
#include "ui/accessibility/accessible_group_caption.h"
#include "ui/accessibility/accessible_line_edit.h"
#include "ui/accessibility/accessible_page_control.h"
#include "ui/accessibility/accessible_page_stack.h"
#include "ui/accessibility/accessible_push_button.h"
#include "ui/accessibility/accessible_tab_row.h"
#include "ui/accessibility/accessible_unit_button.h"
#include "ui/accessibility/announcer.h"
#include "ui/accessibility/renew_accessible_objects.h"
#include "ui/constants_page.h"
#include "ui/conversion_page.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace quantaro {

namespace {

bool IsPageStack(const QObject *object)
{
    return qobject_cast<const QStackedWidget *>(object) &&
           qobject_cast<const QTabWidget *>(object->parent());
}

bool IsTabRow(const QObject *object)
{
    return qobject_cast<const QTabBar *>(object) &&
           qobject_cast<const QTabWidget *>(object->parent());
}

// A top-level window made from a plain widget, as the program's one window is; the toolkit
// reads it as a filler, where it reads a main window or a box as a frame or a dialog.
bool IsMainWindow(const QString &className, const QObject *object)
{
    return className == QLatin1String("QWidget") && object->isWidgetType() &&
           static_cast<const QWidget *>(object)->windowType() == Qt::Window;
}

QAccessibleInterface *MakeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLineEdit")) {
        return new AccessibleLineEdit(static_cast<QLineEdit *>(object));
    }
    if (className == QLatin1String("QComboBox")) {
        auto *list = static_cast<QComboBox *>(object);
        return list->isEditable() ? nullptr : new AccessibleDropDownList(list);
    }
    if (className == QLatin1String("QPushButton") &&
        !static_cast<QPushButton *>(object)->isCheckable()) {
        return new AccessiblePushButton(static_cast<QPushButton *>(object));
    }
    if (className == QLatin1String("QRadioButton") && qobject_cast<QGroupBox *>(object->parent())) {
        return new AccessibleUnitButton(static_cast<QRadioButton *>(object));
    }
    if (auto *announcer = qobject_cast<Announcer *>(object)) {
        return new AccessibleAnnouncer(announcer);
    }
    if (auto *line = qobject_cast<StatusLine *>(object)) {
        return new QAccessibleWidget(line, QAccessible::StatusBar);
    }
    if (className == QLatin1String("QGroupBox") &&
        dynamic_cast<const ConversionPage *>(object->parent())) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Orca 48 names a unit button's group from the group around it, and says a named
        // panel around it as well: the group's name twice. As a filler the group is named once,
        // by its button. Told by its page, not by its buttons: a reader asks for the group as
        // soon as it gets its title, before it holds any button, and keeps the answer.
        constexpr QAccessible::Role kUnitGroupRole = QAccessible::Client;
#else
        constexpr QAccessible::Role kUnitGroupRole = QAccessible::Grouping;
#endif
        return new AccessibleGroupCaption(static_cast<QGroupBox *>(object), kUnitGroupRole);
    }
    if (className == QLatin1String("QGroupBox") &&
        dynamic_cast<const ConstantsPage *>(object->parent())) {
        // The prefix table.
        return new AccessibleGroupCaption(static_cast<QGroupBox *>(object), QAccessible::Grouping);
    }
    if (className == QLatin1String("QTabWidget")) {
        return new AccessiblePageControl(static_cast<QTabWidget *>(object));
    }
    if (className == QLatin1String("QTabBar") && IsTabRow(object)) {
        return new AccessibleTabRow(static_cast<QTabBar *>(object));
    }
    if (className == QLatin1String("QToolButton") && qobject_cast<QTabBar *>(object->parent())) {
        return new AccessibleScrollArrow(static_cast<QToolButton *>(object));
    }
    if (className == QLatin1String("QStackedWidget") && IsPageStack(object)) {
        // The pages' stack only holds them; a reader passes over it without a word.
        return new AccessiblePageStack(static_cast<QStackedWidget *>(object));
    }
    if (IsMainWindow(className, object)) {
        // A reader finds a window's title, and says it on its title command, only on a frame.
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    if (className == QLatin1String("QWidget") && object->parent() &&
        IsPageStack(object->parent())) {
        // A page is read like the tab that shows it, under the tab's caption, when the focus
        // comes into it from another page.
        return new AccessiblePage(static_cast<QWidget *>(object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibilityFactory()
{
    QAccessible::installFactory(MakeInterface);
}

} // namespace quantaro
