#include "simulator/tags/values/subscripts.h"

#include "platform/text/numberformat.h"
#include "simulator/tags/typetext/typedims.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"

#include <cmath>
#include <limits>

namespace varnholt::values {

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u':';
}

} // namespace

bool hasTagSubscript(QStringView text)
{
    int depth = 0;
    bool itemStart = false;
    for (QChar c : text) {
        if (itemStart) {
            if (c == u' ')
                continue;
            itemStart = false;
            if (startsName(c))
                return true;
        }
        if (c == u'[') {
            itemStart = ++depth == 1;
        } else if (c == u']') {
            depth = std::max(0, depth - 1);
        } else if (c == u',' && depth == 1) {
            itemStart = true;
        }
    }
    return false;
}

bool isOneTagText(QStringView text)
{
    if (text.endsWith(QLatin1String("(C)")))
        text.chop(3);
    if (text.isEmpty() || !startsName(text.front()))
        return false;
    int depth = 0;
    for (QChar c : text) {
        if (c == u'[')
            ++depth;
        else if (c == u']') {
            if (--depth < 0)
                return false;
        } else if (depth == 0 && !isNameChar(c))
            return false;
    }
    return depth == 0;
}

std::optional<SubscriptedText> parseSubscripted(const QString &text)
{
    SubscriptedText out;
    out.text = text;
    qsizetype pieceStart = 0;
    qsizetype itemStart = -1;
    int depth = 0;
    // The bracket being read, kept when one of its subscripts is a tag.
    SubscriptedText::Group group;
    bool groupHasTag = false;
    int dimension = 0;
    const auto endItem = [&](qsizetype end) {
        qsizetype a = itemStart, b = end;
        while (a < b && text[a] == u' ')
            ++a;
        while (b > a && text[b - 1] == u' ')
            --b;
        if (a < b && startsName(text[a])) {
            if (!groupHasTag) {
                groupHasTag = true;
                out.groups.push_back(group);
            }
            out.pieces.push_back(text.mid(pieceStart, a - pieceStart));
            out.indexes.push_back({text.mid(a, b - a), int(out.groups.size()) - 1, dimension});
            pieceStart = b;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[') {
            if (++depth == 1) {
                group = SubscriptedText::Group{int(out.pieces.size()), i - pieceStart, 1};
                groupHasTag = false;
                dimension = 0;
                itemStart = i + 1;
            }
        } else if (c == u']') {
            if (depth == 0)
                return std::nullopt;
            if (--depth == 0) {
                endItem(i);
                if (groupHasTag)
                    out.groups.back().subscripts = dimension + 1;
            }
        } else if (c == u',' && depth == 1) {
            endItem(i);
            ++dimension;
            itemStart = i + 1;
        }
    }
    if (depth != 0 || out.indexes.empty())
        return std::nullopt;
    out.pieces.push_back(text.mid(pieceStart));
    return out;
}

QString SubscriptedText::withValues(std::span<const std::int32_t> values) const
{
    QString out = pieces.front();
    for (std::size_t k = 0; k < indexes.size() && k < values.size(); ++k) {
        out += QString::number(values[k]);
        out += pieces[k + 1];
    }
    return out;
}

QString SubscriptedText::listOf(const Group &g, std::span<const std::int32_t> values) const
{
    QString out;
    for (int p = 0; p < g.piece; ++p) {
        out += pieces[std::size_t(p)];
        out += QString::number(std::size_t(p) < values.size() ? values[std::size_t(p)] : 0);
    }
    out += QStringView(pieces[std::size_t(g.piece)]).left(g.at);
    return out;
}

std::vector<std::int32_t> dimensionsOf(const QString &dataType)
{
    const DataTypeSplit split = splitDataType(dataType);
    std::vector<std::int32_t> dims;
    for (const QString &d : {split.dimx, split.dimy, split.dimz}) {
        bool ok = false;
        const int n = d.trimmed().toInt(&ok);
        if (!ok)
            break;
        dims.push_back(n);
    }
    return dims;
}

std::vector<std::vector<std::int32_t>> bracketSizes(const TagTables &tables, const SubscriptedText &text,
                                                    std::span<const std::int32_t> values)
{
    std::vector<std::vector<std::int32_t>> sizes;
    sizes.reserve(text.groups.size());
    for (const SubscriptedText::Group &g : text.groups) {
        std::vector<std::int32_t> dims = dimensionsOf(LookupType(tables, text.listOf(g, values)));
        // A bracket of another count of subscripts than the list has
        // dimensions names no element whatever its values: nothing to check.
        if (int(dims.size()) != g.subscripts)
            dims.clear();
        sizes.push_back(std::move(dims));
    }
    return sizes;
}

std::optional<SubscriptFault> outsideFault(const SubscriptedText &text, std::span<const std::int32_t> values,
                                           const std::vector<std::vector<std::int32_t>> &sizes)
{
    for (std::size_t k = 0; k < text.indexes.size() && k < values.size(); ++k) {
        const SubscriptedText::Index &index = text.indexes[k];
        if (std::size_t(index.group) >= sizes.size())
            continue;
        const std::vector<std::int32_t> &dims = sizes[std::size_t(index.group)];
        if (std::size_t(index.dimension) >= dims.size())
            continue;
        const std::int32_t size = dims[std::size_t(index.dimension)];
        if (values[k] < 0 || values[k] >= size)
        {
            const SubscriptedText::Group &g = text.groups[std::size_t(index.group)];
            return SubscriptFault{SubscriptFault::Kind::OutsideList, index.tag, double(values[k]),
                                  text.listOf(g, values), size, index.dimension, g.subscripts};
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> subscriptOf(double value)
{
    if (!(value == std::trunc(value)) || value < double(std::numeric_limits<std::int32_t>::min())
        || value > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(value);
}

ElementText elementTextOf(const TagTables &tables, const SubscriptedText &text,
                          const std::function<std::optional<double>(const QString &)> &readIndex)
{
    std::vector<std::int32_t> values;
    values.reserve(text.indexes.size());
    for (const SubscriptedText::Index &index : text.indexes) {
        const std::optional<double> v = readIndex(index.tag);
        if (!v)
            return {{}, SubscriptFault{SubscriptFault::Kind::NoTag, index.tag, 0, {}, 0}};
        const std::optional<std::int32_t> n = subscriptOf(*v);
        if (!n)
            return {{}, SubscriptFault{SubscriptFault::Kind::NotWhole, index.tag, *v, {}, 0}};
        values.push_back(*n);
    }
    if (auto fault = outsideFault(text, values, bracketSizes(tables, text, values)))
        return {{}, std::move(fault)};
    return {text.withValues(values), std::nullopt};
}

QString subscriptFaultText(const SubscriptFault &fault, const QString &operand)
{
    switch (fault.kind) {
    case SubscriptFault::Kind::NoTag:
        return QStringLiteral("the index %1 in %2 names no tag").arg(fault.index, operand);
    case SubscriptFault::Kind::NotWhole:
        return QStringLiteral("the index %1 in %2 is %3, which is no whole number")
            .arg(fault.index, operand, platform::text::doubleText(fault.value));
    case SubscriptFault::Kind::OutsideList:
        break;
    }
    const QString value = platform::text::doubleText(fault.value);
    if (fault.subscripts > 1)
        return QStringLiteral("the index %1 in %2 is %3, but subscript %4 of %5 runs from 0 to %6 only")
            .arg(fault.index, operand, value)
            .arg(fault.dimension + 1)
            .arg(fault.list)
            .arg(fault.size - 1);
    return QStringLiteral("the index %1 in %2 is %3, but %4 has elements 0 to %5 only")
        .arg(fault.index, operand, value, fault.list)
        .arg(fault.size - 1);
}

} // namespace varnholt::values
