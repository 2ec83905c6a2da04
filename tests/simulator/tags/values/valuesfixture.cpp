/*
 * Looks up a text's value in the fixture's own simulator.
 */
#include "valuesfixture.h"

#include "simulator/tags/values/valueaccess.h"

namespace varnholt::testing {

QString ValuesFixture::LookUpValText(QString &text)
{
    return LookUpVal(sim, text);
}

} // namespace varnholt::testing
