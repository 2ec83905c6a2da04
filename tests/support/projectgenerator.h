#pragma once
// A generated project file of any size, for benchmarks and load tests: the
// project open benchmark and the ladder model benchmark read the same file.
//
// The tags are those of the tag database fill benchmark: half of them the
// controller's, half spread over the programs; a third TIMERs or REAL
// arrays of 3 or 5, the rest DINT, REAL, BOOL and INT scalars with values and
// descriptions (about 150,000 tag database rows for 10,000 tags). Each
// routine holds rungs that name the tags.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace varnholt::testing {

struct GeneratedProjectSize {
    int tags = 10'000;
    int programs = 4;
    int routines = 200; // in all, shared out among the programs
    int rungsPerRoutine = 50;
};

inline QByteArray generateProjectXml(const GeneratedProjectSize &size = {})
{
    QByteArray x;
    x.reserve(16 * 1024 * 1024);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
         "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Generated\" "
         "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Bench\">\r\n"
         "<Controller Use=\"Target\" Name=\"Generated\" ProcessorType=\"5120-L63\" "
         "ProjectCreationDate=\"Thu Dec 17 10:00:00 2026\">\r\n"
         "<Description><![CDATA[Generated project]]></Description>\r\n";
    auto tag = [&](int n) {
        const QByteArray name = "Tag" + QByteArray::number(n);
        if (n % 3 == 2 && n / 3 % 3 == 0) {
            x += "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"TIMER\"><Data Format=\"Decorated\">"
                 "<Structure DataType=\"TIMER\">"
                 "<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"" + QByteArray::number(n) + "\"/>"
                 "<DataValueMember Name=\"ACC\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>"
                 "<DataValueMember Name=\"EN\" DataType=\"BOOL\" Value=\"0\"/>"
                 "<DataValueMember Name=\"TT\" DataType=\"BOOL\" Value=\"0\"/>"
                 "<DataValueMember Name=\"DN\" DataType=\"BOOL\" Value=\"0\"/>"
                 "</Structure></Data></Tag>\r\n";
        } else if (n % 3 == 2) {
            const QByteArray dims = QByteArray::number(n / 3 % 3 == 1 ? 5 : 3);
            x += "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"REAL\" Dimensions=\"" + dims
                 + "\" Radix=\"Float\"><Data Format=\"Decorated\"><Array DataType=\"REAL\" Dimensions=\"" + dims
                 + "\" Radix=\"Float\">";
            for (int e = 0; e < dims.toInt(); ++e)
                x += "<Element Index=\"[" + QByteArray::number(e) + "]\" Value=\"0.25\"/>";
            x += "</Array></Data></Tag>\r\n";
        } else {
            static const char *const kTypes[] = {"DINT", "REAL", "BOOL", "REAL", "INT"};
            const QByteArray type = kTypes[n % 5];
            const QByteArray radix = type == "REAL" ? "Float" : "Decimal";
            const QByteArray value = type == "REAL" ? "1.5" : QByteArray::number(type == "BOOL" ? n % 2 : n % 30000);
            x += "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"" + type + "\" Radix=\"" + radix
                 + "\"><Description><![CDATA[Tag number " + QByteArray::number(n)
                 + "]]></Description><Data Format=\"Decorated\"><DataValue DataType=\"" + type + "\" Radix=\"" + radix
                 + "\" Value=\"" + value + "\"/></Data></Tag>\r\n";
        }
    };
    // Even tags are the controller's, odd ones the programs' in turn.
    auto tagsOf = [&](int scope) {
        x += "<Tags>\r\n";
        for (int n = 0; n < size.tags; ++n)
            if (scope == (n % 2 == 0 ? 0 : 1 + n / 2 % size.programs))
                tag(n);
        x += "</Tags>\r\n";
    };
    tagsOf(0);
    x += "<Programs>\r\n";
    int routine = 0;
    for (int p = 0; p < size.programs; ++p) {
        const QByteArray program = "Program" + QByteArray::number(p);
        x += "<Program Name=\"" + program + "\" TestEdits=\"false\" MainRoutineName=\"Routine"
             + QByteArray::number(routine) + "\" Disabled=\"false\">\r\n";
        tagsOf(p + 1);
        x += "<Routines>\r\n";
        const int end = (p + 1) * size.routines / size.programs;
        for (; routine < end; ++routine) {
            x += "<Routine Name=\"Routine" + QByteArray::number(routine) + "\" Type=\"RLL\">\r\n<RLLContent>\r\n";
            for (int r = 0; r < size.rungsPerRoutine; ++r) {
                const int a = (routine * size.rungsPerRoutine + r) % size.tags;
                x += "<Rung Number=\"" + QByteArray::number(r) + "\" Type=\"N\"><Comment><![CDATA[Rung "
                     + QByteArray::number(r) + "\r\nchecks Tag" + QByteArray::number(a)
                     + "]]></Comment><Text><![CDATA[XIC(Tag" + QByteArray::number(a) + ")[XIO(Tag"
                     + QByteArray::number((a + 1) % size.tags) + ") ,XIC(Tag" + QByteArray::number((a + 2) % size.tags)
                     + ") ]ADD(Tag" + QByteArray::number((a + 3) % size.tags) + ",1,Tag"
                     + QByteArray::number((a + 4) % size.tags) + ")OTE(Tag" + QByteArray::number((a + 6) % size.tags)
                     + ");]]></Text></Rung>\r\n";
            }
            x += "</RLLContent>\r\n</Routine>\r\n";
        }
        x += "</Routines>\r\n</Program>\r\n";
    }
    x += "</Programs>\r\n<Tasks>\r\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">"
         "<ScheduledPrograms>";
    for (int p = 0; p < size.programs; ++p)
        x += "<ScheduledProgram Name=\"Program" + QByteArray::number(p) + "\"/>";
    x += "</ScheduledPrograms></Task>\r\n</Tasks>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
    return x;
}

// Writes the generated project to path; false when the file cannot be written.
inline bool writeGeneratedProject(const QString &path, const GeneratedProjectSize &size = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = generateProjectXml(size);
    return file.write(bytes) == bytes.size();
}

} // namespace varnholt::testing
