#pragma once
// What a pick in the data-context selector asks of each loaded pane of an
// instruction's two tag tabs (the Edit Tags and the Monitor Tags view): the
// instruction the main window's scope box names becomes the pane's, its
// grid is filled again for the context picked and takes the keys.

class QString;

namespace varnholt {

class DataContextPane {
public:
    virtual void takeDataContext(const QString &scope) = 0;

protected:
    ~DataContextPane() = default;
};

} // namespace varnholt
