// The panel state file: the default file's exact bytes, a round trip of
// every kind of line, and how stored and hand-edited files are read.

#include "tests/support/sourcefile.h"
#include "simulator/process/iopanel/panelfile.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace varnholt {
namespace {

QByteArray fixture(const QString &name)
{
    QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/iopanel/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A state unlike the defaults in every field.
PanelFileData changedState()
{
    PanelFileData f = defaultPanelFile();
    for (int n = 0; n < 16; ++n) {
        f.Devices1[std::size_t(n)] = InputDevice(n % 10);
        f.Devices3[std::size_t(n)] = InputDevice((n + 3) % 10);
    }
    f.Digits = {9, 0, 4, 7};
    f.Sliders = {-100, 57, 9999, 70000};
    for (int k = 0; k < 32; ++k)
        f.Lamps[std::size_t(k)] = LampColor(k % 3);
    f.Inputs[0] = AnalogChannel{1, -10, 10, -100, 100, 0.5f, kVolts};
    f.Inputs[1] = AnalogChannel{1, 4, 20, 0, 100, -2.25f, kAmps};
    f.Inputs[2] = AnalogChannel{2, 0, 999.9f, 0, 1234567, 0, kOhms};
    f.Inputs[3] = AnalogChannel{0, 0, 200, 32, 212, 0.125f, kDegreesF};
    f.Outputs[0] = AnalogChannel{2, 0, 5, 10, 0, 0, kVolts}; // reversed span kept
    f.Outputs[1] = AnalogChannel{0, 3, 3, 0, 10, 0, kAmps};  // empty span kept
    f.Outputs[2] = AnalogChannel{1, 0, 99.9f, 0, 0.001f, 0, kOhms};
    f.Outputs[3] = AnalogChannel{0, 0, 100, -5E-7f, 3E+9f, 0, kDegreesF};
    f.World = 15;
    return f;
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    for (QByteArray &l : lines)
        l.chop(1);
    return lines;
}

QByteArray joinCrLf(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

TEST(PanelFileData, TheDefaultsWriteTheirExactBytes)
{
    const QByteArray golden = fixture(QStringLiteral("defaults.IO"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(renderPanelFile(defaultPanelFile()), golden);
    const ParsedPanelFile back = parsePanelFile(golden, defaultPanelFile());
    EXPECT_EQ(back.file, defaultPanelFile());
    EXPECT_FALSE(back.rewrite);
}

TEST(PanelFileData, EveryKindOfLineComesBack)
{
    const PanelFileData state = changedState();
    const QByteArray bytes = renderPanelFile(state);
    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), kPanelFileLines);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(lines[0], QByteArray(14, ' ') + "IONOPB");
    EXPECT_EQ(lines[32], QByteArray(14, ' ') + " 9 ");          // a digit
    EXPECT_EQ(lines[36], QByteArray(14, ' ') + "-100 ");        // a position
    EXPECT_EQ(lines[39], QByteArray(14, ' ') + " 70000 ");      // 32 bits
    EXPECT_EQ(lines[40], QByteArray(14, ' ') + "LEDRD01");
    EXPECT_EQ(lines[78], QByteArray(14, ' ') + " .5 ");         // no 0 before the point
    EXPECT_EQ(lines[86], QByteArray(14, ' ') + " 15 ");         // the world
    EXPECT_EQ(lines[93], QByteArray(14, ' ') + "-2.25 ");
    EXPECT_EQ(lines[97], QByteArray(14, ' ') + " 999.9 ");
    EXPECT_EQ(lines[98], QByteArray(14, ' ') + " 0 ");
    EXPECT_EQ(lines[99], QByteArray(14, ' ') + " 1234567 ");
    EXPECT_EQ(lines[128], QByteArray(14, ' ') + " 0 ");         // output 3's offset
    EXPECT_EQ(lines[135], QByteArray(14, ' ') + " 3 ");         // output 2's type

    const ParsedPanelFile back = parsePanelFile(bytes, defaultPanelFile());
    EXPECT_FALSE(back.rewrite);
    EXPECT_EQ(back.file, state);

    // A real with eight significant digits comes back rounded to seven.
    PanelFileData fine = state;
    fine.Inputs[1].SOffset = 1.2345678f;
    EXPECT_EQ(parsePanelFile(renderPanelFile(fine), defaultPanelFile()).file.Inputs[1].SOffset, 1.234568f);
}

TEST(PanelFileData, StoredAndHandEditedFilesAreReadWhole)
{
    const PanelFileData base = changedState();
    const QList<QByteArray> baseLines = linesOf(renderPanelFile(base));
    const PanelFileData defaults = defaultPanelFile();
    const auto edit = [&](int line, const QByteArray &text) {
        QList<QByteArray> l = baseLines;
        l[line - 1] = text;
        return joinCrLf(l);
    };
    const struct {
        const char *name;
        QByteArray bytes;
        bool rewrite;
        std::function<void(PanelFileData &)> expect; // applied to base
    } cases[] = {
        {"no leading blanks", [&] {
             QList<QByteArray> l = baseLines;
             for (QByteArray &x : l)
                 x = x.trimmed();
             return joinCrLf(l);
         }(), false, [](PanelFileData &) {}},
        {"LF only", joinCrLf(baseLines).replace("\r\n", "\n"), false, [](PanelFileData &) {}},
        {"last line without its end", joinCrLf(baseLines).chopped(2), false, [](PanelFileData &) {}},
        {"comma decimals", edit(75, "  -0,5 "), false, [](PanelFileData &f) { f.Inputs[0].LoSig = -0.5f; }},
        {"file ending after line 40", joinCrLf(baseLines.mid(0, 40)), false, [&](PanelFileData &f) {
             f.Lamps = defaults.Lamps; // as held
             f.Inputs = defaults.Inputs;
             f.Outputs = defaults.Outputs;
             f.World = 0;
         }},
        {"world 99 as read", edit(87, " 99 "), false, [](PanelFileData &f) { f.World = 99; }},
        {"world -1 as read", edit(87, "-1 "), false, [](PanelFileData &f) { f.World = -1; }},
        {"type 0 on lines 130 and 134", [&] {
             QList<QByteArray> l = baseLines;
             l[129] = " 0 ";
             l[133] = " 0 ";
             return joinCrLf(l);
         }(), false, [](PanelFileData &f) {
             f.Inputs[0].IOType = kVolts;
             f.Outputs[0].IOType = 0;
         }},
        {"type 5 as read", edit(137, " 5 "), false, [](PanelFileData &f) { f.Outputs[3].IOType = 5; }},
        {"range index 7 as read", edit(74, " 7 "), false, [](PanelFileData &f) { f.Inputs[0].RangeIndex = 7; }},
        {"empty line 2", edit(2, ""), true, [&](PanelFileData &f) {
             f.Devices1 = defaults.Devices1;
             f.Devices3 = defaults.Devices3;
         }},
        {"empty later device line", edit(5, ""), false,
         [](PanelFileData &f) { f.Devices1[4] = InputDevice::Unknown; }},
        {"empty first lamp line", edit(41, "              "), false,
         [](PanelFileData &f) { f.Lamps[0] = LampColor::LEDGN01; }},
        {"empty later lamp line", edit(42, ""), false, [](PanelFileData &f) { f.Lamps[1] = LampColor::LEDGN01; }},
        {"unknown names", [&] {
             QList<QByteArray> l = baseLines;
             l[4] = "IONOPBX";
             l[50] = "../../LEDRD01";
             return joinCrLf(l);
         }(), false, [](PanelFileData &f) {
             f.Devices1[4] = InputDevice::Unknown;
             f.DeviceTexts1[4] = QStringLiteral("IONOPBX");
             f.Lamps[10] = LampColor::Unknown;
             f.LampTexts[10] = QStringLiteral("../../LEDRD01");
         }},
        {"exponent form", edit(78, " 1.5E+03 "), false, [](PanelFileData &f) { f.Inputs[0].HiEng = 1500; }},
        {"lines beyond the last", joinCrLf(baseLines) + "  IONOPB\r\n  7\r\n", false, [](PanelFileData &) {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PanelFileData expected = base;
        c.expect(expected);
        const ParsedPanelFile parsed = parsePanelFile(c.bytes, defaultPanelFile());
        EXPECT_EQ(parsed.rewrite, c.rewrite);
        EXPECT_EQ(parsed.file.Devices1, expected.Devices1);
        EXPECT_EQ(parsed.file.Devices3, expected.Devices3);
        EXPECT_EQ(parsed.file.Digits, expected.Digits);
        EXPECT_EQ(parsed.file.Sliders, expected.Sliders);
        EXPECT_EQ(parsed.file.Lamps, expected.Lamps);
        EXPECT_EQ(parsed.file.Inputs, expected.Inputs);
        EXPECT_EQ(parsed.file.Outputs, expected.Outputs);
        EXPECT_EQ(parsed.file.World, expected.World);
        EXPECT_EQ(parsed.file.DeviceTexts1, expected.DeviceTexts1);
        EXPECT_EQ(parsed.file.LampTexts, expected.LampTexts);
    }
    EXPECT_EQ(parsePanelFile(QByteArray(), defaultPanelFile()).file, defaultPanelFile());
    EXPECT_FALSE(parsePanelFile(QByteArray(), defaultPanelFile()).rewrite);
}

// A name that names no picture is written back as it was read, not as an
// empty line the next open would take for a missing device or lamp.
TEST(PanelFileData, UnknownNamesGoBackAsRead)
{
    QList<QByteArray> l = linesOf(renderPanelFile(defaultPanelFile()));
    l[4] = QByteArray(14, ' ') + "IOBLUEBUTTON";
    l[20] = QByteArray(14, ' ') + "IONCPBX";
    l[50] = QByteArray(14, ' ') + "LEDBLUE";
    const QByteArray bytes = joinCrLf(l);
    const ParsedPanelFile parsed = parsePanelFile(bytes, defaultPanelFile());
    ASSERT_EQ(parsed.file.Devices1[4], InputDevice::Unknown);
    ASSERT_EQ(parsed.file.Devices3[4], InputDevice::Unknown);
    ASSERT_EQ(parsed.file.Lamps[10], LampColor::Unknown);
    EXPECT_EQ(renderPanelFile(parsed.file), bytes);
}

// A line the file does not reach leaves a device, a digit or a lamp as the
// panel held it; the slider positions go to 0, the channels and the world
// to their defaults. A device or a first lamp without any picture left is
// repaired, and the file written back.
TEST(PanelFileData, AMissingLineKeepsWhatThePanelHeld)
{
    const PanelFileData held = changedState();
    const QList<QByteArray> defaultLines = linesOf(renderPanelFile(defaultPanelFile()));
    const ParsedPanelFile parsed = parsePanelFile(joinCrLf(defaultLines.mid(0, 20)), held);
    EXPECT_FALSE(parsed.rewrite);
    EXPECT_TRUE(std::equal(parsed.file.Devices1.begin(), parsed.file.Devices1.end(),
                           defaultPanelFile().Devices1.begin()));
    EXPECT_EQ(parsed.file.Devices3[3], InputDevice::IONOTS);  // line 20
    EXPECT_EQ(parsed.file.Devices3[4], held.Devices3[4]);     // line 21, missing
    EXPECT_EQ(parsed.file.Devices3[15], held.Devices3[15]);
    EXPECT_EQ(parsed.file.Digits, held.Digits);
    EXPECT_EQ(parsed.file.Lamps, held.Lamps);
    EXPECT_EQ(parsed.file.Sliders, (std::array<std::int32_t, 4>{}));
    EXPECT_EQ(parsed.file.Inputs, defaultPanelFile().Inputs);
    EXPECT_EQ(parsed.file.Outputs, defaultPanelFile().Outputs);
    EXPECT_EQ(parsed.file.World, 0);

    // Nothing held where the file ends: the repairs.
    PanelFileData bare = held;
    bare.Devices1[1] = InputDevice::Unknown;
    bare.Lamps[0] = LampColor::Unknown;
    const ParsedPanelFile repaired = parsePanelFile(joinCrLf(defaultLines.mid(0, 1)), bare);
    EXPECT_TRUE(repaired.rewrite);
    EXPECT_EQ(repaired.file.Devices1, defaultPanelFile().Devices1);
    EXPECT_EQ(repaired.file.Devices3, defaultPanelFile().Devices3);
    EXPECT_EQ(repaired.file.Lamps, defaultPanelFile().Lamps);
}

// A number line that holds no number its setting can take ends the reading
// there: the lines before it are taken, nothing after it is read (what
// the panel held stays, the sliders too), no repair runs, and the line is
// named.
TEST(PanelFileData, ALineWithoutItsNumberEndsTheReadingThere)
{
    const QList<QByteArray> baseLines = linesOf(renderPanelFile(changedState()));
    PanelFileData held = defaultPanelFile();
    held.Digits = {1, 2, 3, 4};
    held.Sliders = {11, 22, 33, 44};
    held.Lamps.fill(LampColor::LEDYL01);
    held.Inputs[2].HiEng = 50;
    held.World = 3;
    const struct {
        const char *name;
        int line;
        QByteArray text;
    } cases[] = {
        {"a picture name for a digit", 33, "IONOTS"},
        {"a digit of 12", 34, " 12 "},
        {"an empty digit line", 35, ""},
        {"a position beyond 32 bits", 38, " 3000000000 "},
        {"a channel number that is no number", 73, "x"},
        {"nan for a signal", 76, " nan "},
        {"a real no single holds", 77, " 1E+40 "},
        {"a world beyond 16 bits", 87, " 40000 "},
        {"a signal type that is no number", 131, "Volts"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines = baseLines;
        lines[c.line - 1] = c.text;
        const ParsedPanelFile parsed = parsePanelFile(joinCrLf(lines), held);
        EXPECT_EQ(parsed.badLine, c.line);
        EXPECT_EQ(parsed.badText, QString::fromLatin1(c.text.trimmed()));
        EXPECT_FALSE(parsed.rewrite);
        // A file that ends before that line, but with the sliders held, and
        // before line 73 the channels and the world held too.
        PanelFileData expected = parsePanelFile(joinCrLf(baseLines.mid(0, c.line - 1)), held).file;
        expected.Sliders = held.Sliders;
        if (c.line < 73) {
            expected.Inputs = held.Inputs;
            expected.Outputs = held.Outputs;
            expected.World = held.World;
        }
        EXPECT_EQ(parsed.file, expected);
    }
}

} // namespace
} // namespace varnholt
