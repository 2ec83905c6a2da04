/*
 * Turns a typed data type text into the text an editor receives, and passes it on. EnterADT trims
 * it, drops an empty dimension part and takes the catalogue's spelling, then branches: a BOOL
 * array has its count raised, other text goes through checkTypeText. handOverDataType runs
 * EnterADT first and calls the receiver only with accepted text; showTypeRefusal words a refusal
 * for the student. The style functions stand apart and depend on the base type alone.
 */
#include "simulator/tags/datatypes/enteradt.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/typetext/typedims.h"

#include <algorithm>

namespace varnholt {

namespace {

// Dimension parts that carry no dimension at all ("0", nothing, or no
// digit): such a part is dropped with its brackets instead of refused. A
// part with a digit in it is the student's dimension, "2,-1" as much as
// "2,3", and goes on to the dimension check, which names what is wrong.
bool holdsNoDimension(QStringView dims)
{
    if (dims == u"0")
        return true;
    return std::none_of(dims.begin(), dims.end(), [](QChar c) { return c.isDigit(); });
}

EnterADTResult refused(const QString &text, const QString &reason)
{
    return EnterADTResult{text, reason};
}

} // namespace

EnterADTResult EnterADT(const QString &txtDataTText, const QStringList &catalog)
{
    QString t = txtDataTText.trimmed();

    qsizetype open = t.indexOf(u'[');
    qsizetype close = t.indexOf(u']');
    if (open >= 0 && close >= 0) {
        if (close < open)
            return refused(t, QStringLiteral("The data type has a \"]\" before its \"[\"."));
        if (holdsNoDimension(QStringView(t).mid(open + 1, close - open - 1))) {
            t.truncate(open);
            // From here on the text counts as having no dimension, so BOOL[0] becomes plain BOOL
            // and skips the array branch below.
            open = -1;
        }
    }

    const QStringView base = baseTypeOf(t);
    // The spelling must be as long as the typed name, because open is not measured again. base is
    // only a view, so it must not be read after the replacement.
    if (const std::optional<QString> spelling = catalogSpelling(catalog, base))
        t.replace(0, base.size(), *spelling);

    if (open >= 0 && baseTypeOf(t) == u"BOOL") {
        // Without its "]" the count is missing; raiseBoolCount refuses it.
        close = t.indexOf(u']');
        const QStringView dims = close < 0 ? QStringView() : QStringView(t).mid(open + 1, close - open - 1);
        // Only the part before the first comma counts: BOOL[40,3] passes on 40, which becomes 64.
        const BoolCount count = raiseBoolCount(dims.left(dims.indexOf(u',') < 0 ? dims.size() : dims.indexOf(u',')));
        if (!count.ok())
            return refused(t, count.reason);
        // Rebuilt from the count alone, so further dimensions and anything typed after the bracket
        // are lost.
        t = t.left(open + 1) + QString::number(count.count) + u']';
        return EnterADTResult{t, {}};
    }

    const TypeTextCheck check = checkTypeText(t);
    if (!check.ok())
        return refused(t, check.reason);
    return EnterADTResult{t, {}};
}

HandOverResult handOverDataType(const QString &typeText, const QStringList &catalog, DataTypeReceiver *receiver)
{
    const EnterADTResult normalised = EnterADT(typeText, catalog);
    if (!normalised.ok())
        return {HandOverOutcome::Refused, normalised.text, normalised.reason};
    // Without a receiver the accepted text still ends as HandedOver.
    if (receiver && !receiver->receiveDataType(normalised.text))
        return {HandOverOutcome::ReceiverRefused, normalised.text, {}};
    return {HandOverOutcome::HandedOver, normalised.text, {}};
}

void showTypeRefusal(const HandOverResult &result, QWidget *owner)
{
    platform::MessageBoxRequest box;
    // Both values go into one arg call, so a "%2" typed by the student is not taken for a
    // placeholder.
    box.text = QStringLiteral("Failed to set the data type \"%1\". %2").arg(result.text, result.reason);
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    platform::dialogs().messageBox(box);
}

std::optional<StyleChoices> styleChoicesFor(QStringView baseType)
{
    if (baseType == u"DINT" || baseType == u"BOOL" || baseType == u"INT" || baseType == u"SINT")
        return StyleChoices{{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                             QStringLiteral("Hex")},
                            2};
    if (baseType == u"REAL")
        return StyleChoices{{QStringLiteral("Float"), QStringLiteral("Exponential")}, 0};
    return std::nullopt;
}

std::optional<QString> defaultStyleFor(QStringView baseType)
{
    const std::optional<StyleChoices> choices = styleChoicesFor(baseType);
    if (!choices)
        return std::nullopt;
    // Read through the selected index, so this default cannot drift from the entry the style list
    // preselects.
    return choices->items.at(choices->selected);
}

} // namespace varnholt
