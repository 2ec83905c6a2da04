#include "simulator/app/organizer/namecheck.h"

#include "platform/dialogs/dialogs.h"

namespace varnholt {

namespace {

struct DialogWording {
    QString title;
    QString kind;            // in "<kind> already exists." and "<kind> name is empty."
    QString setAction;       // first line of every rule but Empty ...
    QString setActionUpper;  // ... except TooLong and TrailingUnderscore, where these differ
    QString emptyFirstLine;
};

DialogWording wording(NameDialog dialog)
{
    switch (dialog) {
    case NameDialog::TaskProperties:
        return {QStringLiteral("New Task"), QStringLiteral("Task"), QStringLiteral("Failed to set task"),
                QStringLiteral("Failed to set task"), QStringLiteral("Failed to create a new Task.")};
    case NameDialog::NewTask:
        return {QStringLiteral("New Task"), QStringLiteral("Task"), QStringLiteral("Failed to set Task"),
                QStringLiteral("Failed to set Task"), QStringLiteral("Failed to create a new Task.")};
    case NameDialog::ProgramProperties:
    case NameDialog::NewProgram:
        return {QStringLiteral("New Program"), QStringLiteral("Program"), QStringLiteral("Failed to set program"),
                QStringLiteral("Failed to set program"), QStringLiteral("Failed to create a new Program.")};
    case NameDialog::RoutineProperties:
    case NameDialog::NewRoutine:
        return {QStringLiteral("New Routine"), QStringLiteral("Routine"), QStringLiteral("Failed to set routine"),
                QStringLiteral("Failed to set Routine"), QStringLiteral("Failed to create a new routine.")};
    }
    return {};
}

} // namespace

std::optional<NameMessage> checkOrganizerName(NameDialog dialog, const QString &name, const QStringList &existing,
                                              const QString &ownName)
{
    std::optional<NameRule> rule = firstBrokenFormRule(name);
    if (!rule) {
        const bool own = !ownName.isEmpty() && name.compare(ownName, Qt::CaseInsensitive) == 0;
        if (!own && existing.contains(name, Qt::CaseInsensitive))
            rule = NameRule::Duplicate;
    }
    if (!rule)
        return std::nullopt;

    const DialogWording w = wording(dialog);
    NameMessage message;
    message.rule = *rule;
    message.title = w.title;
    if (*rule == NameRule::Empty) {
        message.firstLine = w.emptyFirstLine;
        message.secondLine = w.kind + QStringLiteral(" name is empty.");
        return message;
    }
    const bool upper = *rule == NameRule::TooLong || *rule == NameRule::TrailingUnderscore;
    message.firstLine =
        (upper ? w.setActionUpper : w.setAction) + QStringLiteral(" \"") + shownName(name) + QStringLiteral("\" name.");
    message.secondLine = nameRuleText(*rule, w.kind);
    return message;
}

void showNameMessage(const NameMessage &message, QWidget *owner)
{
    showWarning(message.title, message.text(), owner);
}

void showWarning(const QString &title, const QString &text, QWidget *owner)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.title = title;
    request.icon = platform::MsgIcon::Exclamation;
    request.owner = owner;
    platform::dialogs().messageBox(request);
}

} // namespace varnholt
