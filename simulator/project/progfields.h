#pragma once
// Field numbers of ProgData rows, as the program reader and the project
// writer share them (a program row has field 0, a routine row field 10, a
// rung row its text and number).

namespace varnholt {

enum ProgField {
    kProgName = 0,
    kRungText = 1,
    kTestEdits = 2,
    kMainRoutine = 3,
    kDisabled = 5,
    kProgDescription = 7,
    kRoutDescription = 8,
    kRungComment = 9,
    kRoutName = 10,
    kRoutType = 11,
    kRungType = 12,
    kRungNumber = 13,
    kRungCount = 17,
};

} // namespace varnholt
