/*
 * Ties each help button, message box and F1 key listed here to a page on disk by means of
 * compile-time constants. A topic joins one of the file constants with a page path and a note on
 * what opens it; a caller passes on the file and the page, and resolveHelp (help.h) turns the two
 * into a path below the program's help folder. Some pages begin with a slash and some do not,
 * which makes no difference, because resolveHelp strips leading slashes. The macro that writes the
 * entries exists only between its definition and the #undef after the last of them.
 */
#pragma once
// Every help topic the program opens, in one table: the help file, the page
// inside it (as the caller passes it to showHelp or puts it on a message box)
// and the window or key that opens it. Callers name the constants below, so a
// page name is written once; the help checker test reads helpTopics() and
// fails when a page is missing from the help folder. The instruction pages
// are not listed: F1 on an instruction picks its page from the lines of
// help/DURoduv.ch2 (laddercommands.cpp), and the checker reads that file.

#include <QLatin1String>
#include <QString>

#include <span>

namespace platform::help {

// One row of the table, filled in the order file, page, openedBy. The three members share one
// type, so the compiler accepts them in the wrong order, and a swapped file and page would show up
// only as a page that is not found. QLatin1String is a view that owns no text: the rows here point
// at string literals, which live as long as the program, and a Topic built from a temporary string
// would be left dangling. The bytes are read as Latin-1, so a character outside ASCII typed in a
// UTF-8 source would come out as two wrong ones.
struct Topic {
    // Only the part before the last dot matters to resolveHelp: "RU5000.chm" leads to the folder
    // entry "RU5000", and the .chm itself is not opened. The name must be bare, since one with a
    // slash or a backslash, or with nothing before its dot, gets the message instead of a page.
    QLatin1String file;     // "RU5000.chm": the folder help/RU5000/ (letter case ignored)
    // The path is taken from the help file's folder, so it often repeats the folder's name:
    // "/ru5000/Create_a_Tag.htm" of RU5000.chm is help/RU5000/ru5000/Create_a_Tag.htm. Letter case
    // is ignored for the first of these two folders only; from there on the path must be spelled
    // as on disk wherever the file system minds case. Empty means the contents, index.htm first
    // and then index.html. The text is used as a plain file path, so a "#section" at its end would
    // be looked for as part of the file name, and a ".." part is refused.
    QLatin1String page;     // the page inside that folder, as the caller asks for it
    // Text for people only: resolveHelp has no parameter for it, so a change of wording cannot
    // change which page opens. Where one page serves several places they are all named in this one
    // text, as in kSelectModule, which covers Select Module and Select Major Revision.
    QLatin1String openedBy; // the window, button or key that opens it
};

// File names as the callers spell them; the folder is found ignoring case.
inline constexpr QLatin1String kRU5000{"RU5000.chm"};
// Its folder is help/DURoduv. The list help/DURoduv.ch2 lies beside that folder under the same
// base name, but the folder lookup compares whole entry names, so the two are not confused. One
// topic below uses this file, the contents page of the instruction set.
inline constexpr QLatin1String kInstructions{"DURoduv.chm"};
// Serves the two analog module topics; the digital module's page is in kRU5000 instead. The page
// paths start with Modules again, so they resolve to help/Modules/Modules/ and the file name.
inline constexpr QLatin1String kModules{"Modules.chm"};
// The folder follows the string and not the constant's name: kPIDSetup resolves to
// help/Ruzavaza/Ruzavaza/PID__Additional_Parameters.htm.
inline constexpr QLatin1String kPIDFile{"Ruzavaza.chm"};
// The file constants and the topics share one namespace, which is why the topic that uses this
// file has to be called something else, kReleaseNotesPage. Its page lies in an inner folder
// RELNOTE, whose capitals count on a case-sensitive disk, while the outer relnote is found in any
// letter case.
inline constexpr QLatin1String kReleaseNotes{"relnote.chm"};
// Used by New Controller alone; the other dialogs of the organizer group take their pages from
// kRU5000, apart from the translation tool. The page resolves to
// help/voviza/voviza/Create_a_Project.htm.
inline constexpr QLatin1String kProjectFile{"voviza.chm"};
// Names the help file, while kTranslationTool further down is the topic inside it. Callers that
// want the page need the topic, as this constant alone would lead to the contents.
inline constexpr QLatin1String kTranslation{"l5kxlate.chm"};
// Holds six of the Trend Properties tabs: General, Display, Pens, X-Axis, Y-Axis and Template. The
// Name, Sampling, Start Trigger and Stop Trigger tabs are in kRU5000, so the file cannot be
// guessed from the dialog and a new tab needs its page looked up in both folders. The inner folder
// here is RODUVI_DAZ, not a repeat of the file's name.
inline constexpr QLatin1String kTrendFile{"RODUVI.chm"};

// Defines one constant and does nothing else: it adds the topic to no list, so helpTopics() does
// not learn of a new entry through this line. The file argument must be one of the constants
// above, because QLatin1String does not convert from a bare literal by itself; page and by are
// literals and get wrapped here. The semicolon is part of the macro, so the entries are written
// without one. A long text may be split into adjacent literals, which join into one argument, and
// commas or parentheses inside the quotes do not split it. Being inline, each constant is one
// object however many sources include the header.
#define VARNHOLT_TOPIC(name, file, page, by) inline constexpr Topic name{file, QLatin1String(page), QLatin1String(by)};

// A message box that names the help file and no page of its own opens the
// file's contents (index.htm of its folder): a refused change to an
// instruction's parameter or local tag ("Go Offline to change an Add-On
// Instruction.") and the other refusals that carry no topic.
VARNHOLT_TOPIC(kContents, kRU5000, "", "the Help of a message box whose refusal has no page of its own")

// Help menu, F1 with nothing selected, the views.
VARNHOLT_TOPIC(kQuickStart, kRU5000, "/ru5000/qs_create_project.htm", "Help > Quick Start and Help > Contents")
VARNHOLT_TOPIC(kInstructionContents, kInstructions, "/REZuzer_5000_Software_Instruction_Set.htm",
               "Help > Instruction Help, F1 with no instruction selected and no view shown")
VARNHOLT_TOPIC(kReleaseNotesPage, kReleaseNotes, "/RELNOTE/HASHX_00000000.htm", "Help > Release Notes")
VARNHOLT_TOPIC(kDataMonitor, kRU5000, "/ru5000/About_The_Data_Monitor.htm", "F1 in Monitor Tags")
VARNHOLT_TOPIC(kTagEditor, kRU5000, "/ru5000/About_The_Tag_Editor.htm", "F1 in Edit Tags and in Monitor Tags' Help")
VARNHOLT_TOPIC(kLadderEditor, kRU5000, "/ru5000/About_The_Ladder_Editor.htm", "F1 in the ladder with no instruction selected")

// Tags and data types.
VARNHOLT_TOPIC(kNewTag, kRU5000, "/ru5000/Create_a_Tag.htm", "New Tag (also of a motion, axis or coordinate type): Help")
VARNHOLT_TOPIC(kTagProperties, kRU5000, "/ru5000/Tag_Properties_Dialog_Box_-_General_Tab_Overview.htm", "Tag Properties: Help")
VARNHOLT_TOPIC(kSelectDataType, kRU5000, "/ru5000/Select_Data_Type.htm", "Select Data Type: Help")
VARNHOLT_TOPIC(kDataTypeEditor, kRU5000, "/ru5000/HIDR_HELP_UDT.htm", "the Data Type editor and String: New String: Help, F1")
VARNHOLT_TOPIC(kTagFilter, kRU5000, "/ru5000/Define_Tag_Filtering.htm", "Tag filter (Show...): Help")
VARNHOLT_TOPIC(kFailedToModifyTheTagValue, kRU5000, "ru5000/Failed_to_modify_the_tag_value.htm",
               "the message box of a value that is refused (ladder box, drop, instruction parameter): Help")
VARNHOLT_TOPIC(kFailedToModifyTagValue, kRU5000, "ru5000/Failed_to_modify_tag_value.htm",
               "the message box of a refused Add-On Instruction local tag value: Help")
VARNHOLT_TOPIC(kFailedToSetTagDataType, kRU5000, "ru5000/Failed_to_set_tag_data_type.htm",
               "the message box of a refused data type or range: Help")
VARNHOLT_TOPIC(kFailedToCreateANewTag, kRU5000, "ru5000/Failed_to_create_a_new_tag.htm",
               "the message box of a refused parameter or local tag: Help")
VARNHOLT_TOPIC(kFailedToModifyTagProperties, kRU5000, "ru5000/Failed_to_modify_tag_properties.htm",
               "the message box of a refused name in Instruction Properties: Help")
VARNHOLT_TOPIC(kCouldntSetTagName, kRU5000, "ru5000/Couldn_t_set_tag__tagname__name.htm",
               "the message box of a refused member rename: Help")
VARNHOLT_TOPIC(kTargetTypeMismatch, kRU5000, "ru5000/Error_-_target_type_mismatch.htm",
               "the message box of an import whose type does not match: Help")
VARNHOLT_TOPIC(kImportFileName, kRU5000, "ru5000/Error_-_import_file_name.htm",
               "the message box of an import file refused for its name (neither .L5X nor .V5X): Help")
VARNHOLT_TOPIC(kCantOpenImportFile, kRU5000, "ru5000/Can_t_open_the_specified_import_file.htm",
               "the message box of an import file that cannot be opened: Help")

// Ladder editing and searching.
VARNHOLT_TOPIC(kAddLadderElement, kRU5000, "/ru5000/HIDD_AF_ELEMENTBROWSERDLG.htm", "Add Ladder Element: Help")
VARNHOLT_TOPIC(kBrowseLogic, kRU5000, "ru5000/Browse_Logic_Dialog_Box_Overview.htm", "Browse Logic: Help")
VARNHOLT_TOPIC(kGoTo, kRU5000, "/ru5000/Go_To_____.htm", "Go To: Help")
VARNHOLT_TOPIC(kFind, kRU5000, "ru5000/Conduct_a_Search_Using_Find.htm", "Find and Replace: Help")
VARNHOLT_TOPIC(kSearchItemBrowser, kRU5000, "ru5000/Select_the_Type_of_Item_for_Which_You_Want_to_Search.htm",
               "Search Item Browser: Help")
VARNHOLT_TOPIC(kDefineAnExpression, kRU5000, "ru5000/Define_an_Expression.htm", "Define an Expression (CPT): Help")

// The organizer's dialogs.
VARNHOLT_TOPIC(kControllerProperties, kRU5000, "ru5000/Edit_Controller_Properties.htm", "Controller Properties: Help")
VARNHOLT_TOPIC(kNewController, kProjectFile, "voviza/Create_a_Project.htm", "New Controller: Help")
VARNHOLT_TOPIC(kTaskProperties, kRU5000, "ru5000/Edit_Task_Properties.htm", "Task Properties: Help")
VARNHOLT_TOPIC(kNewTask, kRU5000, "ru5000/About_Tasks.htm", "New Task: Help")
VARNHOLT_TOPIC(kProgramProperties, kRU5000, "ru5000/Edit_Program_Properties.htm", "Program Properties: Help")
VARNHOLT_TOPIC(kNewProgram, kRU5000, "ru5000/Create_a_Program.htm", "New Program: Help")
VARNHOLT_TOPIC(kRoutineProperties, kRU5000, "ru5000/Editing_Routine_Properties.htm", "Routine Properties: Help")
VARNHOLT_TOPIC(kNewRoutine, kRU5000, "ru5000/Create_a_Routine.htm", "New Routine: Help")
VARNHOLT_TOPIC(kMotionDirectCommands, kRU5000,
               "ru5000/Configure_a_Motion_Direct_Command_(MSO__MSF__MASD__MASR__MDF__MAFR__MAH__MGSD__MGSR__MGSP__MDW).htm",
               "Motion Direct Commands: Help")
VARNHOLT_TOPIC(kNewEquipmentPhase, kRU5000, "ru5000/Create_an_Equipment_Phase.htm", "New Equipment Phase: Help")
VARNHOLT_TOPIC(kProducedTags, kRU5000, "ru5000/View_the_Produced_Tags_List.htm", "Produced Tags: Help")
VARNHOLT_TOPIC(kMessageMapping, kRU5000, "ru5000/Accept_PLC_SLC_Style_Messages.htm", "PCL2,3,5 / KSC Mapping: Help")
VARNHOLT_TOPIC(kWorkstationOptions, kRU5000, "ru5000/Set_Preferences_For_Basic_REZuzer_5000_Software_Behaviors.htm",
               "Workstation Options: Help")
VARNHOLT_TOPIC(kDocumentationLanguage, kRU5000, "ru5000/Project_Documentation_Language_Dialog_Box_Overview.htm",
               "Project Documentation Language: Help")
VARNHOLT_TOPIC(kTranslationTool, kTranslation, "l5kxlate/Overview_of_REZuzer_5000_Translation_Tool.htm",
               "REZuzer 5000 Translation Tool: Help")
VARNHOLT_TOPIC(kPageSetup, kRU5000, "ru5000/Configure_Page_Setup.htm", "Page Setup: Help")
VARNHOLT_TOPIC(kPrintOptions, kRU5000, "ru5000/Set_General_Report_Preferences.htm", "Print Options: Help")
VARNHOLT_TOPIC(kRecentPaths, kRU5000, "ru5000/Select_a_Recent_Communications_Path_and_Apply_it_to_Your_Project.htm",
               "Select Recent Communications Path: Help")
VARNHOLT_TOPIC(kSpoolerError, kRU5000, "/ru5000/Print_spooler_error___Unable_to_start_print_job_.htm",
               "the message box of a print job that cannot start: Help")

// The I/O configuration.
VARNHOLT_TOPIC(kSelectModule, kRU5000, "ru5000/Create_Modules.htm", "Select Module and Select Major Revision: Help")
VARNHOLT_TOPIC(kNewModule, kRU5000, "ru5000/Module_Properties_Dialog_Box_-_General_Tab_Overview_1.htm", "New Module: Help")
VARNHOLT_TOPIC(kFindModuleText, kRU5000, "ru5000/Module_Properties_Dialog_Box_-_General_Tab_Overview_(1440-ACNR_A).htm",
               "Find Text (over Select Module's lists): Help")
VARNHOLT_TOPIC(kDigitalModule, kRU5000,
               "/ru5000/Module_Properties_Dialog_Box_-_General_Tab_Overview_(1734_Point_I_O__1738_ArmorPoint_I_O__5120_C.htm",
               "Module Properties of a digital module: Help")
VARNHOLT_TOPIC(kAnalogInputModule, kModules, "/Modules/Configure_Non-Isolated_Floating_Point_Analog_Input_Modules.htm",
               "Module Properties of the analog input module (5120-IF8): Help")
VARNHOLT_TOPIC(kAnalogOutputModule, kModules, "/Modules/Configure_Non-Isolated_Floating_Point_Analog_Output_Modules.htm",
               "Module Properties of the analog output module (5120-OF4): Help")
VARNHOLT_TOPIC(kPIDSetup, kPIDFile, "/Ruzavaza/PID__Additional_Parameters.htm", "PID Setup: Help")

// Trends.
VARNHOLT_TOPIC(kNewTrendGeneral, kRU5000, "/ru5000/Create_a_Trend.htm", "New Trend, its first page: Help")
VARNHOLT_TOPIC(kNewTrendTags, kRU5000, "/ru5000/Configure_Tags_to_Trend.htm", "New Trend, its tag page: Help")
VARNHOLT_TOPIC(kTrendChart, kRU5000, "/ru5000/Trend_Chart_Window_Overview.htm", "the trend chart window: Help")
VARNHOLT_TOPIC(kTrendName, kRU5000, "/ru5000/Set_up_RoduvI_options_in_the_Name_tab.htm", "Trend Properties, Name tab: Help")
VARNHOLT_TOPIC(kTrendGeneral, kTrendFile, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_General_tab.htm",
               "Trend Properties, General tab: Help")
VARNHOLT_TOPIC(kTrendDisplay, kTrendFile, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_Display_tab.htm",
               "Trend Properties, Display tab: Help")
VARNHOLT_TOPIC(kTrendPens, kTrendFile, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_Pens_tab.htm",
               "Trend Properties, Pens tab: Help")
VARNHOLT_TOPIC(kTrendXAxis, kTrendFile, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_X-Axis_tab.htm",
               "Trend Properties, X-Axis tab: Help")
VARNHOLT_TOPIC(kTrendYAxis, kTrendFile, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_Y-Axis_tab.htm",
               "Trend Properties, Y-Axis tab: Help")
VARNHOLT_TOPIC(kTrendTemplate, kTrendFile, "/RODUVI_DAZ/Set_up_RoduvI_options_in_the_Template_tab.htm",
               "Trend Properties, Template tab: Help")
VARNHOLT_TOPIC(kTrendSampling, kRU5000, "/ru5000/Set_up_RoduvI_options_in_the_Sampling_tab.htm",
               "Trend Properties, Sampling tab: Help")
VARNHOLT_TOPIC(kTrendStartTrigger, kRU5000, "/ru5000/Set_up_RoduvI_options_in_the_Start_Trigger_tab.htm",
               "Trend Properties, Start Trigger tab: Help")
VARNHOLT_TOPIC(kTrendStopTrigger, kRU5000, "/ru5000/Set_up_RoduvI_options_in_the_Stop_Trigger_tab.htm",
               "Trend Properties, Stop Trigger tab: Help")

// Add-On Instructions.
VARNHOLT_TOPIC(kAboutAddOnInstructions, kRU5000, "/ru5000/About_Add_on_Instructions.htm",
               "F1 in the definition's member grid and in Instruction Properties' parameter grid; Help of "
               "Edit Tags' refusal of a description typed on a member row")
VARNHOLT_TOPIC(kNewAddOnInstruction, kRU5000, "ru5000/HIDD_UDI_CREATE_INSTRUCTION.htm", "New Add-On Instruction: Help")
VARNHOLT_TOPIC(kDefinitionGeneral, kRU5000, "/ru5000/Add-On_Instruction_Definition_Editor_Dialog_-_General_Tab_Overview.htm",
               "Add-On Instruction Definition, General tab: Help")
VARNHOLT_TOPIC(kDefinitionParameters, kRU5000, "/ru5000/HIDD_UDI_DEFEDITOR_PARAMETERSTAB.htm",
               "Add-On Instruction Definition, Parameters tab: Help")
VARNHOLT_TOPIC(kDefinitionLocalTags, kRU5000, "/ru5000/HIDD_UDI_DEFEDITOR_LOCALTAGSTAB.htm",
               "Add-On Instruction Definition, Local Tags tab: Help")
VARNHOLT_TOPIC(kDefinitionScanModes, kRU5000,
               "/ru5000/Add-On_Instruction_Definition_Editor_Dialog_-_Scan_Modes_Tab_Overview.htm",
               "Add-On Instruction Definition, Scan Modes tab: Help")
VARNHOLT_TOPIC(kDefinitionChangeHistory, kRU5000,
               "/ru5000/Add-On_Instruction_Definition_Editor_Dialog_-_Change_History_Tab_Overview.htm",
               "Add-On Instruction Definition, Change History tab: Help")
VARNHOLT_TOPIC(kDefinitionHelpTab, kRU5000, "/ru5000/HIDD_UDI_DEFEDITOR_HELPTAB.htm",
               "Add-On Instruction Definition, Help tab: Help")
VARNHOLT_TOPIC(kNewScanModeRoutine, kRU5000, "ru5000/New_Scan_Mode_Routine_dialog.htm", "New Scan Mode Routine: Help")
VARNHOLT_TOPIC(kMemberProperties, kRU5000, "ru5000/Parameter_Local_Tag_Properties_Dialog_Overview.htm",
               "Parameter or Local Tag Properties: Help")
VARNHOLT_TOPIC(kNewMember, kRU5000, "ru5000/New_Add-On_Instruction_Parameter_or_Local_Tag_Dialog_Overview.htm",
               "New Parameter or Local Tag: Help")
VARNHOLT_TOPIC(kParameterChanges, kRU5000,
               "ru5000/Add-On_Instruction_Parameter_Definition_Changes_-_Confirmation_Dialog_Overview.htm",
               "Add-On Instruction parameter changes confirmation: Help")
VARNHOLT_TOPIC(kCallParameters, kRU5000, "ru5000/Instruction_Properties_Dialog_-_Parameters_Tab_Overview.htm",
               "Instruction Properties, Parameters tab: Help")
VARNHOLT_TOPIC(kCallTag, kRU5000, "ru5000/Instruction_Properties_Dialog_-_Tag_Tab_Overview.htm",
               "Instruction Properties, Tag tab: Help")
VARNHOLT_TOPIC(kErrorCreatingAddOnInstruction, kRU5000, "ru5000/Error_creating_Add-On_Instruction.htm",
               "the message box of a refused Add-On Instruction definition: Help")

// Import Configuration.
VARNHOLT_TOPIC(kImportAddOnInstructionProperties, kRU5000,
               "ru5000/Import_Configuration_Dialog_-_Configure_Add-On_Instruction_Properties_Overview.htm",
               "Import Configuration: Help")
VARNHOLT_TOPIC(kImportReferences, kRU5000,
               "ru5000/Import_Configuration_Dialog_-_Configure_Add-On_Instruction_References_Overview.htm",
               "Import Configuration's references grid: F1")
VARNHOLT_TOPIC(kImportFindReplace, kRU5000, "ru5000/Import_Configuration_Dialog_-_Find_Replace_Dialog_Overview.htm",
               "Import Configuration's Find/Replace: Help")
VARNHOLT_TOPIC(kImportComponentGeneral, kRU5000,
               "ru5000/Import_Configuration_Component_Properties_Dialog_-_General_Tab_Overview.htm",
               "Import Configuration's component properties: Help")
VARNHOLT_TOPIC(kImportDataTypeProperties, kRU5000,
               "ru5000/Import_Configuration_Dialog_-_Configure_Data_Type_Properties_Overview.htm",
               "Import Configuration's data type properties: Help")
VARNHOLT_TOPIC(kCollisionPropertyCompare, kRU5000, "ru5000/Component_Name_Collision_Dialog_-_Property_Compare_Tab_Overview.htm",
               "Name collision, Property Compare tab: Help")
VARNHOLT_TOPIC(kCollisionReferences, kRU5000, "ru5000/Component_Name_Collision_Dialog_-_Project_References_Tab_Overview.htm",
               "Name collision, Project References tab: Help")
VARNHOLT_TOPIC(kCollisionDataCompare, kRU5000, "ru5000/Tag_Name_Collision_Dialog_-_Data_Compare_Tab_Overview.htm",
               "Tag name collision, Data Compare tab: Help")

#undef VARNHOLT_TOPIC

// Every topic above, for the help checker.
[[nodiscard]] std::span<const Topic> helpTopics();

} // namespace platform::help
