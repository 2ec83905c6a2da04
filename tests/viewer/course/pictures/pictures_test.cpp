// The picture tool the course build runs: reading its job file, drawing
// still rungs at a screen class's width, and the frames of a figure video
// in which the scan engine runs the rungs.

#include "viewer/course/pictures/jobfile.h"
#include "viewer/course/pictures/rungpictures.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace course {
namespace {

StillRequest still(std::vector<RungSpec> rungs, int width)
{
    StillRequest request;
    request.rungs = std::move(rungs);
    request.width = width;
    return request;
}

TEST(PictureJobFile, ReadsPicturesAndVideosWithTheirPlaces)
{
    const JobFileRead read = readJobFile(QStringLiteral(
        "# jobs\nfrom ch01/s01.md:12\npicture c01/rungs/s01-1-940.png 940\ncomment Start and stop\n"
        "rung XIC(Start)OTE(Motor);\nrung XIC(Motor)OTE(Lamp);\nend\n\n"
        "from ch01/s02.md:30\nvideo frames/fig0101 800 10 4000\ntag Motor BOOL 0\ntag Delay TIMER 2000\n"
        "rung XIC(Local:1:I.Data.0)JSR(Lamp_Sub,0);\nroutine Lamp_Sub\nrung XIC(Motor)OTE(Lamp);\n"
        "at 0 note Nothing pressed\nat 1000 set Local:1:I.Data.0 1\nposter 1500\nend\n"
        "picture c01/rungs/s03-1-940.png 940\nrung XIC(A)OTE(B);\nend\n"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.jobs.size(), 3u);
    const auto &picture = std::get<PictureJob>(read.jobs[0]);
    EXPECT_EQ(picture.origin, "ch01/s01.md:12");
    EXPECT_EQ(picture.output, "c01/rungs/s01-1-940.png");
    EXPECT_EQ(picture.request.width, 940);
    ASSERT_EQ(picture.request.rungs.size(), 2u);
    EXPECT_EQ(picture.request.rungs[0].comment, "Start and stop");
    EXPECT_EQ(picture.request.rungs[1].comment, "") << "a comment belongs to the next rung only";
    const auto &video = std::get<VideoJob>(read.jobs[1]);
    EXPECT_EQ(video.origin, "ch01/s02.md:30");
    EXPECT_EQ(video.folder, "frames/fig0101");
    EXPECT_EQ(video.request.fps, 10);
    EXPECT_EQ(video.request.lengthMs, 4000);
    ASSERT_EQ(video.request.tags.size(), 2u);
    EXPECT_EQ(video.request.tags[1].value, "2000");
    ASSERT_EQ(video.request.events.size(), 2u);
    EXPECT_EQ(video.request.events[0].target, "") << "a note";
    EXPECT_EQ(video.request.events[0].value, "Nothing pressed");
    EXPECT_EQ(video.request.events[1].target, "Local:1:I.Data.0");
    EXPECT_EQ(video.request.events[1].atMs, 1000);
    EXPECT_EQ(video.request.posterMs, 1500);
    // The rungs after a routine line belong to that routine; the next job
    // starts in the main routine again.
    ASSERT_EQ(video.request.rungs.size(), 2u);
    EXPECT_EQ(video.request.rungs[0].routine, "");
    EXPECT_EQ(video.request.rungs[1].routine, "Lamp_Sub");
    EXPECT_EQ(std::get<PictureJob>(read.jobs[2]).request.rungs.at(0).routine, "");
}

TEST(PictureJobFile, AFaultNamesItsLine)
{
    struct Case {
        const char *text;
        const char *error;
    };
    const Case cases[] = {
        {"rung XIC(A)OTE(B);\n", "line 1: \"rung\" stands outside a picture or video"},
        {"picture a.png 100\nend\n", "line 1: a picture is \"picture <file> <width 200 to 4000>\" after an \"end\""},
        {"picture a.png 900\nrung XIC(A)OTE(B);\n", "line 3: the last job has no \"end\""},
        {"picture a.png 900\nend\n", "line 2: a picture or video needs at least one rung"},
        {"picture a.png 900\nat 0 note x\nend\n", "line 2: \"at\" is not a line of a picture"},
        {"video f 800 10 100\n", "line 1: a video is \"video <folder> <width> <frames a second 1 to 30> "
                                 "<length 500 to 30000 ms>\" after an \"end\""},
        {"video f 800 10 1000\nrung XIC(A)OTE(B);\nat 500 note x\nat 200 note y\nend\n",
         "line 4: \"at\" needs a time in ms, not before the one above it"},
        {"video f 800 10 1000\nrung XIC(A)OTE(B);\nat 500 press A\nend\n",
         "line 3: \"at\" is \"at <ms> set <tag> <value>\", \"at <ms> expect <tag> <value>\" "
         "or \"at <ms> note <text>\""},
        {"end\n", "line 1: \"end\" without a picture or video"},
        {"video f 800 10 1000\nrung XIC(A)JSR(S,0);\nroutine\nend\n", "line 3: a routine is \"routine <name>\""},
        {"picture a.png 900\nroutine S\nend\n", "line 2: \"routine\" is not a line of a picture"},
    };
    for (const Case &c : cases) {
        const JobFileRead read = readJobFile(QString::fromLatin1(c.text));
        EXPECT_EQ(read.error, QString::fromLatin1(c.error)) << c.text;
        EXPECT_TRUE(read.jobs.empty()) << c.text;
    }
}

const QRgb kLadderBlue = qRgb(0, 0, 255);

TEST(RungPicture, IsAsWideAsTheClassColumnWithTheRightRailInside)
{
    for (const int width : {740, 940, 1500}) {
        const PictureOutcome picture = drawStill(still({{"XIC(Local:1:I.Data.0)OTE(Local:2:O.Data.0);", "A lamp"}}, width));
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.width(), width);
        EXPECT_GT(picture.image.height(), 60);
        EXPECT_LT(picture.image.height(), 140) << "one rung, cut above the END rung";
        const int wire = picture.image.height() / 2;
        EXPECT_EQ(picture.image.pixel(50, wire), kLadderBlue) << "left rail";
        EXPECT_EQ(picture.image.pixel(width - 20, wire), kLadderBlue) << "right rail";
    }
}

TEST(RungPicture, ABoxShowsTheValuesOfItsDeclaredTags)
{
    StillRequest request = still({{"XIC(Local:1:I.Data.0)ADD(Count,1,Count);", ""}}, 940);
    request.tags = {{"Count", "DINT", "41"}};
    const PictureOutcome first = drawStill(request);
    request.tags = {{"Count", "DINT", "16#07"}}; // a start value as the rungs write numbers
    const PictureOutcome second = drawStill(request);
    ASSERT_TRUE(first.ok() && second.ok()) << first.error.toStdString() << second.error.toStdString();
    EXPECT_EQ(second.image.size(), first.image.size());
    EXPECT_NE(second.image, first.image);
}

TEST(RungPicture, ARungWiderThanTheColumnKeepsItsWidth)
{
    StillRequest request =
        still({{"XIC(A_long_input_name)XIC(B_long_input_name)XIO(C_long_input_name)XIC(D_long_input_name)"
                "TON(A_long_timer_name,5000,0)OTE(E_long_output_name);", ""}},
              740);
    request.tags = {{"A_long_input_name", "BOOL", ""},  {"B_long_input_name", "BOOL", ""},
                    {"C_long_input_name", "BOOL", ""},  {"D_long_input_name", "BOOL", ""},
                    {"A_long_timer_name", "TIMER", ""}, {"E_long_output_name", "BOOL", ""}};
    const PictureOutcome picture = drawStill(request);
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_GT(picture.image.width(), 740);
}

// A picture shows rungs the simulator's engine scans: its instructions, the
// tags its block declares, the addresses of the chassis. The same holds for
// a video's rungs.
TEST(RungPicture, ShowsOnlyRungsTheSimulatorScans)
{
    struct Case {
        const char *name;
        const char *rung;
        std::vector<TagSpec> tags;
        const char *error; // empty: the rung scans
    };
    const std::vector<TagSpec> motor = {{"Start", "BOOL", ""}, {"Stop", "BOOL", ""}, {"Motor", "BOOL", ""}};
    const Case cases[] = {
        {"declared tags", "XIC(Start)XIO(Stop)OTE(Motor);", motor, ""},
        {"a tag the block leaves out", "XIC(Start)XIO(Stop)OTE(Motor);", {{"Start", "BOOL", ""}, {"Motor", "BOOL", ""}},
         "the rungs use the tag Stop, which the block does not declare"},
        {"names in another case", "XIC(start)OTE(MOTOR);", motor, ""},
        {"an instruction the simulator lacks", "XIC(Start)OTX(Motor);", motor, "the simulator knows no instruction OTX"},
        {"members of a declared timer", "XIC(Delay.DN)OTE(Motor);", {{"Delay", "TIMER", "1000"}, {"Motor", "BOOL", ""}}, ""},
        {"a member declared by its full name", "XIC(Tank2.HighAlarm)OTE(Motor);",
         {{"Tank2.HighAlarm", "BOOL", ""}, {"Motor", "BOOL", ""}}, ""},
        {"an index tag left out", "MOV(Recipe[Step],Setpoint);", {{"Recipe", "DINT[4]", ""}, {"Setpoint", "DINT", ""}},
         "the rungs use the tag Step, which the block does not declare"},
        {"an index tag declared", "MOV(Recipe[Step],Setpoint);",
         {{"Recipe", "DINT[4]", "1,2,3,4"}, {"Step", "DINT", "2"}, {"Setpoint", "DINT", ""}}, ""},
        {"an element given the value its box shows", "MOV(Recipe[Step],Setpoint);",
         {{"Step", "DINT", "2"}, {"Recipe[Step]", "DINT", "60"}, {"Setpoint", "DINT", ""}}, ""},
        {"an expression's name left out", "CPT(Temp_F,Temp_C*1.8+32);", {{"Temp_F", "REAL", ""}},
         "the rungs use the tag Temp_C, which the block does not declare"},
        {"routine and label names", "XIC(Local:1:I.Data.0)JSR(Fill_Sub,0)JMP(Past_Fill);", {}, ""},
        {"the first-scan bit and the chassis", "XIC(S:FS)MOV(Local:7:I.Ch0Data,Local:8:O.Ch3Data)OTE(Local:2:O.Data.31);",
         {}, ""},
        {"an output module's input data", "XIC(Local:2:I.Data.3)OTE(Motor);", motor,
         "the address Local:2:I.Data.3 is not on the simulator's chassis"},
        {"a bit past a word's 32", "XIC(Local:1:I.Data.32)OTE(Motor);", motor,
         "the address Local:1:I.Data.32 is not on the simulator's chassis"},
        {"a bit of an analog channel", "XIC(Local:7:I.Ch0Data.1)OTE(Motor);", motor,
         "the address Local:7:I.Ch0Data.1 is not on the simulator's chassis"},
        {"a channel the chassis lacks", "MOV(Local:7:I.Ch4Data,Level);", {{"Level", "REAL", ""}},
         "the address Local:7:I.Ch4Data is not on the simulator's chassis"},
        {"a declared value of no chassis word", "XIC(Start)OTE(Motor);",
         {{"Start", "BOOL", ""}, {"Motor", "BOOL", ""}, {"Local:9:I.Data", "DINT", "5"}},
         "the address Local:9:I.Data is not on the simulator's chassis"},
        {"a type the simulator lacks", "XIC(Start)OTE(Motor);", {{"Start", "STRING", ""}, {"Motor", "BOOL", ""}},
         "the tag Start has the type STRING; a rung or video block knows BOOL, SINT, INT, DINT, REAL, TIMER, "
         "COUNTER, CONTROL and arrays such as DINT[5]"},
        {"a start value the type cannot take", "XIC(Start)OTE(Motor);", {{"Start", "BOOL", "maybe"}, {"Motor", "BOOL", ""}},
         "the tag Start cannot take the value maybe"},
    };
    for (const Case &c : cases) {
        StillRequest request = still({{QString::fromLatin1(c.rung), ""}}, 900);
        request.tags = c.tags;
        const PictureOutcome picture = drawStill(request);
        EXPECT_EQ(picture.error, QString::fromLatin1(c.error)) << c.name;
        VideoRequest video;
        video.rungs = {{QString::fromLatin1(c.rung), ""}};
        video.tags = c.tags;
        video.lengthMs = 500;
        const FramesOutcome frames = scanFrames(video);
        // A video declares a chassis word by its events, never by a tag
        // line, and its elements by their array.
        if (std::string(c.name) != "a declared value of no chassis word"
            && std::string(c.name) != "an element given the value its box shows") {
            EXPECT_EQ(frames.error, QString::fromLatin1(c.error)) << c.name << " (video)";
        }
    }
}

TEST(RungPicture, RefusesARungOutsideTheRungSyntax)
{
    const PictureOutcome picture = drawStill(still({{"XIC(Start)OTE(Motor;", ""}}, 900));
    EXPECT_EQ(picture.error, "the rung \"XIC(Start)OTE(Motor;\" does not follow the rung syntax");
    EXPECT_EQ(drawStill(still({}, 900)).error, "no rung to draw");
}

int greenPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(0, 255, 0);
    return n;
}

TEST(FigureVideo, ThePressedInputEnergisesItsContactAndCoil)
{
    VideoRequest video;
    video.rungs = {{"XIC(Local:1:I.Data.0)OTE(Local:2:O.Data.0);", ""}};
    video.events = {{0, {}, "Nothing pressed"}, {1000, "Local:1:I.Data.0", "1"}, {1000, {}, "Pressed"}};
    video.width = 800;
    video.fps = 10;
    video.lengthMs = 2000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    ASSERT_EQ(out.frames.size(), 20u);
    // The viewer stretches a video over a box 0.6 of the screen wide and 0.7
    // of it high: on a 16:9 screen frames of these sides keep their shape.
    for (const QImage &frame : out.frames)
        EXPECT_EQ(frame.size(), QSize(800, 524));
    EXPECT_EQ(out.poster.width(), 800);
    EXPECT_LT(out.poster.height(), 200) << "the page's still is the rungs and the note only";
    // Without a poster time the still is the last frame, lit; with one, that
    // frame.
    video.posterMs = 500;
    const FramesOutcome early = scanFrames(video);
    ASSERT_TRUE(early.ok()) << early.error.toStdString();
    EXPECT_LT(greenPixels(early.poster), greenPixels(out.poster)) << "before the press, nothing is lit";
    // Online the rails carry power bars from the first frame; the contact
    // and the coil light only once the input is on.
    const int before = greenPixels(out.frames[5]);
    EXPECT_GT(before, 0);
    EXPECT_GT(greenPixels(out.frames[15]), before + 100);
    EXPECT_NE(out.frames[5], out.frames[15]);
}

TEST(FigureVideo, ATimersLiveValuesChangeTheFramesWhileItTimes)
{
    VideoRequest video;
    video.tags = {{"Delay", "TIMER", "1500"}};
    video.rungs = {{"XIC(Local:1:I.Data.0)TON(Delay,1500,0);", ""}};
    video.events = {{0, "Local:1:I.Data.0", "1"}};
    video.fps = 10;
    video.lengthMs = 1000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    // The contact stays lit the whole time; only the Accum line moves.
    EXPECT_NE(out.frames[3], out.frames[8]);
}

TEST(FigureVideo, RunsTheMathAndMoveInstructionsOfTheSimulator)
{
    struct Case {
        const char *rung;
        const char *input; // set to 1360 (BCD 0550) after half a second
    };
    const Case cases[] = {
        {"FRD(Local:5:I.Data,Result);", "Local:5:I.Data"},
        {"TOD(Source,Local:6:O.Data);", "Source"},
        {"MOV(Source,Local:8:O.Ch0Data);", "Source"},
        {"ADD(Source,1,Result);", "Source"},
    };
    for (const Case &c : cases) {
        VideoRequest video;
        video.tags = {{"Source", "DINT", "0"}, {"Result", "DINT", "0"}};
        video.rungs = {{QString::fromLatin1(c.rung), ""}};
        video.events = {{500, QString::fromLatin1(c.input), "1360"}};
        video.lengthMs = 1000;
        const FramesOutcome out = scanFrames(video);
        ASSERT_TRUE(out.ok()) << c.rung << ": " << out.error.toStdString();
        EXPECT_NE(out.frames[2], out.frames[8]) << c.rung << ": the box shows the new values";
    }
}

// A PID of the rungs has its control block: it updates and drives its
// control variable, which a move's box shows.
TEST(FigureVideo, APIDLoopUpdatesItsControlVariable)
{
    VideoRequest video;
    video.tags = {{"Loop", "INT[23]", "1,0,6000,100,1,0,0,0,0,0,0,100,0,10"},
                  {"PV", "INT", "2000"},
                  {"Heat", "INT", "0"},
                  {"Shown", "INT", "0"}};
    video.rungs = {{"PID(Loop,PV,Heat,0,1);", ""}, {"MOV(Heat,Shown);", ""}};
    video.fps = 10;
    video.lengthMs = 1000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_NE(out.frames[0], out.frames[8]) << "the control variable stayed 0";
}

// An instruction whose index names no element of its list does not run:
// the video would not show what its rungs say, so it is refused.
TEST(FigureVideo, AnIndexOutsideItsListRefusesTheVideo)
{
    VideoRequest video;
    video.tags = {{"Recipe", "DINT[4]", "60,75,90,120"}, {"Step", "DINT", "0"}, {"Setpoint", "DINT", "0"}};
    video.rungs = {{"MOV(Recipe[Step],Setpoint);", ""}};
    video.events = {{500, "Step", "4"}};
    video.lengthMs = 1000;
    EXPECT_EQ(scanFrames(video).error, "an instruction did not run: Rung 0 of MainRoutine: the MOV did not run: the "
                                       "index Step in Recipe[Step] is 4, but Recipe has elements 0 to 3 only.");
    video.events.clear();
    EXPECT_TRUE(scanFrames(video).ok());
}

// A value the page says a tag holds is compared with the scan's: as a
// number where both are numbers (16# and decimal alike), and a video whose
// scan gives another value, or that ends before the time named, is refused.
TEST(FigureVideo, AnExpectedValueTheScanDoesNotGiveRefusesTheVideo)
{
    struct Case {
        const char *rung;
        int atMs;
        const char *tag, *value;
        const char *error; // empty: the video is drawn
    };
    const Case cases[] = {
        {"CPT(Result,7/2);", 500, "Result", "4", ""},
        {"DIV(7,2,Result);", 500, "Result", "3", ""},
        {"DIV(7,2,Result);", 500, "Result", "4", "at 0.5 s the page says Result is 4, but the scan gives 3"},
        {"MOV(21826,Result);", 500, "Result", "16#5542", ""},
        {"MOV(21826,Result);", 500, "Result", "16#5543",
         "at 0.5 s the page says Result is 16#5543, but the scan gives 21826"},
        {"MOV(2.5,Level);", 500, "Level", "2.5", ""},
        {"MOV(1,Result);", 1500, "Result", "1", "at 1.5 s the page says Result is 1, but the video ends before"},
    };
    for (const Case &c : cases) {
        VideoRequest video;
        video.tags = {{"Result", "DINT", "0"}, {"Level", "REAL", "0.0"}};
        video.rungs = {{QString::fromLatin1(c.rung), ""}};
        video.events = {{c.atMs, QString::fromLatin1(c.tag), QString::fromLatin1(c.value), true}};
        video.lengthMs = 1000;
        EXPECT_EQ(scanFrames(video).error, QString::fromLatin1(c.error)) << c.rung << " " << c.value;
    }
    // The job file names it "expect", beside "set" and "note".
    const JobFileRead read = readJobFile(QStringLiteral("video frames/f 800 10 1000\nrung MOV(1,Result);\n"
                                                        "at 500 expect Result 1\nend\n"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const auto &events = std::get<VideoJob>(read.jobs[0]).request.events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].expect);
    EXPECT_EQ(events[0].target, "Result");
}

TEST(FigureVideo, AMoveCopiesTheInputWordThatALaterRungTests)
{
    VideoRequest video;
    video.tags = {{"Inputs", "DINT", "0"}};
    video.rungs = {{"MOV(Local:1:I.Data,Inputs);", ""}, {"XIC(Inputs.3)OTE(Local:2:O.Data.3);", ""}};
    video.events = {{500, "Local:1:I.Data.3", "1"}};
    video.fps = 10;
    video.lengthMs = 1000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    // Once the MOV has copied input 3 into Inputs, the second rung's contact
    // and coil light.
    EXPECT_GT(greenPixels(out.frames[8]), greenPixels(out.frames[2]) + 100);
}

TEST(FigureVideo, ASubroutineRunsOnlyWhileItsJsrRungIsTrueAndIsDrawnUnderTheMainRoutine)
{
    VideoRequest video;
    video.rungs = {{"XIC(Local:1:I.Data.0)JSR(Lamp_Sub,0);", ""},
                   {"XIC(Local:1:I.Data.1)OTE(Local:2:O.Data.0);", "", "Lamp_Sub"}};
    // The subroutine's own input is on from the start; the call comes at 1 s.
    video.events = {{0, "Local:1:I.Data.1", "1"}, {1000, "Local:1:I.Data.0", "1"}};
    video.fps = 10;
    video.lengthMs = 2000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    VideoRequest mainOnly = video;
    mainOnly.rungs.pop_back();
    const FramesOutcome one = scanFrames(mainOnly);
    ASSERT_TRUE(one.ok()) << one.error.toStdString();
    EXPECT_GT(out.poster.height(), one.poster.height() + 60) << "the subroutine's rungs stand under the main routine";
    // Until the JSR's rung is true the subroutine is not scanned: its input
    // being on changes nothing. Called, its contact and coil light.
    VideoRequest inputOff = video;
    inputOff.events.erase(inputOff.events.begin());
    const FramesOutcome off = scanFrames(inputOff);
    ASSERT_TRUE(off.ok()) << off.error.toStdString();
    EXPECT_EQ(out.frames[5], off.frames[5]);
    EXPECT_GT(greenPixels(out.frames[15]), greenPixels(off.frames[15]) + 100);
}

TEST(FigureVideo, ACalledSubroutineRunsTheSimulatorsMoveAndMath)
{
    // The subroutine's boxes come from the simulator's whole instruction
    // set: a MOV and an ADD show their new values once the routine is
    // called, and not before.
    VideoRequest video;
    video.tags = {{"Level", "DINT", "0"}, {"Total", "DINT", "0"}};
    video.rungs = {{"XIC(Local:1:I.Data.0)JSR(Fill_Sub,0);", ""},
                   {"MOV(1360,Level);", "", "Fill_Sub"},
                   {"ADD(Level,1,Total);", "", "Fill_Sub"}};
    video.events = {{500, "Local:1:I.Data.0", "1"}};
    video.lengthMs = 1000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_EQ(out.frames[1], out.frames[3]) << "uncalled, the subroutine's values stand still";
    EXPECT_NE(out.frames[3], out.frames[8]) << "called, its boxes show the values they wrote";
}

TEST(FigureVideo, ASequencerStepsThroughItsArrayWithItsControl)
{
    // Each press steps the output sequencer: its file and its CONTROL are
    // declared by the video, and the third step's word, 4, sets output 2,
    // which the second rung examines.
    VideoRequest video;
    video.tags = {{"Steps", "DINT[4]", "0,1,2,4"}, {"StepCtl", "CONTROL", "3"}};
    video.rungs = {{"XIC(Local:1:I.Data.0)SQO(Steps[0],255,Local:2:O.Data,StepCtl,3,0);", ""},
                   {"XIC(Local:2:O.Data.2)OTE(Local:2:O.Data.8);", ""}};
    video.events = {{300, "Local:1:I.Data.0", "1"},  {500, "Local:1:I.Data.0", "0"},
                    {800, "Local:1:I.Data.0", "1"},  {1000, "Local:1:I.Data.0", "0"},
                    {1300, "Local:1:I.Data.0", "1"}, {1500, "Local:1:I.Data.0", "0"}};
    video.fps = 10;
    video.lengthMs = 2000;
    const FramesOutcome out = scanFrames(video);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_NE(out.frames[2], out.frames[7]) << "the first step changes the box's values";
    EXPECT_GT(greenPixels(out.frames[18]), greenPixels(out.frames[12]) + 100)
        << "the third step's word lights the second rung";
}

TEST(FigureVideo, RefusesWhatItCannotScan)
{
    struct Case {
        const char *name;
        VideoRequest request;
        const char *error;
    };
    VideoRequest unknownType;
    unknownType.tags = {{"Text", "STRING", ""}};
    unknownType.rungs = {{"XIC(A)OTE(B);", ""}};
    VideoRequest noPreset = unknownType;
    noPreset.tags = {{"Delay", "TIMER", "soon"}};
    VideoRequest noLength = unknownType;
    noLength.tags = {{"Ctl", "CONTROL", ""}};
    VideoRequest twoDimensions = unknownType;
    twoDimensions.tags = {{"Steps", "DINT[2,3]", ""}};
    VideoRequest tooManyStarts = unknownType;
    tooManyStarts.tags = {{"Steps", "DINT[2]", "1,2,3"}};
    VideoRequest wordStart = unknownType;
    wordStart.tags = {{"Steps", "DINT[3]", "1,four"}};
    VideoRequest tooLong = unknownType;
    tooLong.tags.clear();
    tooLong.lengthMs = 60000;
    VideoRequest posterLate = tooLong;
    posterLate.lengthMs = 2000;
    posterLate.posterMs = 2000;
    VideoRequest noMain;
    noMain.rungs = {{"XIC(A)OTE(B);", "", "Sub1"}};
    VideoRequest split;
    split.rungs = {{"XIC(A)JSR(Sub1,0);", ""}, {"XIC(C)OTE(D);", "", "Sub1"}, {"XIC(E)OTE(F);", ""}};
    const Case cases[] = {
        {"no main routine", noMain, "the main routine has no rung"},
        {"a routine in two places", split, "the rungs of routine MainRoutine stand in two places"},
        {"unknown type", unknownType,
         "the tag Text has the type STRING; a rung or video block knows BOOL, SINT, INT, DINT, REAL, TIMER, COUNTER, "
         "CONTROL and arrays such as DINT[5]"},
        {"timer without preset", noPreset, "the TIMER Delay needs a whole-number preset"},
        {"control without length", noLength, "the CONTROL Ctl needs a whole-number length"},
        {"array of two dimensions", twoDimensions,
         "the array Steps needs one dimension of 1 to 999 elements and no more start values"},
        {"more start values than elements", tooManyStarts,
         "the array Steps needs one dimension of 1 to 999 elements and no more start values"},
        {"an element that is no number", wordStart, "the element Steps[1] cannot take the value four"},
        {"too long", tooLong, "a video runs 0.5 to 30 seconds at 1 to 30 frames a second"},
        {"poster past the end", posterLate, "the poster frame lies past the video's end"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scanFrames(c.request).error, QString::fromLatin1(c.error)) << c.name;
}

} // namespace
} // namespace course
