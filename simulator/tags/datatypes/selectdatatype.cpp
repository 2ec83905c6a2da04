/*
 * Keeps the type box, the dimension boxes and the catalogue selection in step while a data type is
 * chosen. open fills the fields from the opener's text, selectItem swaps the base name, and ok
 * sends whatever the type box then holds through handOverDataType. The text itself lives in
 * m_fields; this class adds the selected index and the last outcome.
 */
#include "simulator/tags/datatypes/selectdatatype.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/tags/typetext/typedims.h"

namespace varnholt {

SelectDataType::SelectDataType(QStringList catalog, TypeUsage usage, DataTypeReceiver *receiver)
    : m_catalog(std::move(catalog)), m_receiver(receiver), m_fields(usage)
{
    m_fields.applyCreationRule();
}

void SelectDataType::open(const QString &typeText, bool disableBoxes)
{
    m_fields.prepare(disableBoxes);
    m_fields.setTypeText(typeText);
    // A copy, because SetTheIncomingDims trims the string it is given.
    QString incoming = typeText;
    SetTheIncomingDims(incoming);
}

bool SelectDataType::selectCurrentType()
{
    const QString base = baseTypeOf(typeText()).toString();
    // The match is case-sensitive: "dint" does not find DINT, and the selection then stays as it
    // was.
    const int index = int(m_catalog.indexOf(base));
    if (index < 0)
        return false;
    selectItem(index);
    return true;
}

void SelectDataType::selectItem(int index)
{
    if (index < 0 || index >= m_catalog.size())
        return;
    m_selected = index;
    const QString &name = m_catalog.at(index);
    const QString current = typeText();
    const qsizetype open = current.indexOf(u'[');
    // The dimensions survive a change of base type: picking REAL over DINT[2,3] gives REAL[2,3].
    const QString kept = open < 0 ? QString() : current.mid(open).trimmed();
    m_fields.setTypeText(name + kept);
    if (name == u"BOOL") {
        m_fields.closeField(1);
        m_fields.closeField(2);
    }
}

void SelectDataType::SetTheIncomingDims(QString &DTcoming)
{
    DTcoming = DTcoming.trimmed();
    const qsizetype open = DTcoming.indexOf(u'[');
    const qsizetype close = DTcoming.indexOf(u']');
    // A missing "]" is caught here too, since its -1 is below any valid open.
    if (open < 0 || close < open)
        return;
    const QString dims = DTcoming.mid(open + 1, close - open - 1);
    // Split from the right, as the last number belongs to Dim 0: "4,5,6" puts 6 into Dim 0, 5 into
    // Dim 1 and 4 into Dim 2.
    const qsizetype last = dims.lastIndexOf(u',');
    if (last < 0) {
        m_fields.writeBox(0, dims);
        return;
    }
    const QString rest = dims.left(last);
    const qsizetype middle = rest.lastIndexOf(u',');
    m_fields.writeBox(0, dims.mid(last + 1));
    if (middle < 0) {
        m_fields.writeBox(1, rest);
        return;
    }
    m_fields.writeBox(1, rest.mid(middle + 1));
    m_fields.writeBox(2, rest.left(middle));
}

bool SelectDataType::ok(QWidget *owner)
{
    m_lastHandOver = handOverDataType(typeText(), m_catalog, m_receiver);
    if (m_lastHandOver.outcome == HandOverOutcome::Refused)
        showTypeRefusal(m_lastHandOver, owner);
    return m_lastHandOver.outcome == HandOverOutcome::HandedOver;
}

void SelectDataType::help() const
{
    platform::dialogs().showHelp(kSelectDataTypeHelpFile, kSelectDataTypeHelpTopic, 0);
}

} // namespace varnholt
