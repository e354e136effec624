#pragma once

// Why cell texts of the timetable changed. Whoever follows the changes (an undo history, the
// unsaved-changes mark, a recovery copy) tells a load, which is not an edit, from the edits.
// New kinds go at the end.
enum class ChangeKind {
    Load,    // the timetable file was read into the grid: not an edit
    Clear,   // the clear command emptied the slots
    Lesson,  // the entry dialog's answer: every slot of one lesson
    Delete,  // one slot's lesson emptied (a delete or a cut)
    Paste,   // a lesson written into one slot (a paste, or a copy by drag and drop)
    Move,    // a lesson dragged from one slot to another
    Undo,    // the undo history gave back a step's earlier texts
    Redo,    // the undo history wrote a step's texts again
    Restore, // the lesson cells of a recovery copy, taken back after a load
    Weeks,   // the second week turned on (a copy of the first) or off, or a lesson copied across
};
