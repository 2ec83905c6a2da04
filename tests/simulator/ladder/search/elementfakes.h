#pragma once
// Recording stand-ins for the ladder editor's side of the element browser:
// the insert edit, the operand highlight and the in-place entry box.

#include "simulator/ladder/search/addladderelement.h"
#include "simulator/ladder/search/elementpopup.h"

#include <QStringList>

namespace varnholt::testing {

class RecordingInserter : public LadderElementInserter {
public:
    void AddNewInstr(QString &element) override { inserted.append(element); }
    QStringList inserted;
};

class FakeEntryBox : public ElementEntryBox {
public:
    explicit FakeEntryBox(QString text = QString()) : text(std::move(text)) {}
    QString Text() const override { return text; }
    void setText(const QString &value) override
    {
        text = value;
        ++writes;
    }
    void SetFocus() override { focused = true; }
    void setSelStart(int position) override { selStart = position; }

    QString text;
    int writes = 0;
    bool focused = false;
    int selStart = -1;
};

// Adds a named Add-On Instruction definition with its description.
inline void addAOI(TypeTables &tables, const QString &name, const QString &description = QString())
{
    AOIDefnRow row;
    row[defnfield::Name] = name;
    row[defnfield::Description] = description;
    tables.AOIDefns.push_back(row);
}

// The index of the node of kind named name, -1 when the list has none.
inline int nodeIndex(const ElementNodes &nodes, ElementNodeKind kind, const QString &name)
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].kind == kind && nodes[i].name == name)
            return int(i);
    return -1;
}

} // namespace varnholt::testing
