#pragma once
// A data type receiver that records what it was handed and answers as told,
// standing in for the editors that open the Select Data Type dialog.

#include "simulator/tags/datatypes/enteradt.h"

#include <QStringList>

namespace varnholt::testing {

class RecordingReceiver : public DataTypeReceiver {
public:
    explicit RecordingReceiver(bool accepts = true) : m_accepts(accepts) {}
    bool receiveDataType(const QString &typeText) override
    {
        offered.append(typeText);
        return m_accepts;
    }
    QStringList offered;

private:
    bool m_accepts;
};

} // namespace varnholt::testing
