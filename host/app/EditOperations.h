// The editing operations of cadhost's edit command, apart from the command's options and files, so that
// everything that edits as a user of the host does runs the same code: the words of an operation checked
// before the drawing is opened, then each operation run as one command of the editor on the open drawing.
//
// Operations (points and offsets x,y,z; angles in degrees):
//   move HANDLE DX,DY,DZ            MOVE: translated
//   rotate HANDLE ANGLE [X,Y,Z]     ROTATE: turned about the vertical through the point (default 0,0,0)
//   copy HANDLE DX,DY,DZ            COPY: cloned into model space, the copy translated
//   erase HANDLE                    ERASE
//   grip HANDLE INDEX DX,DY,DZ      GRIP_STRETCH: grip INDEX of the object's grip list moved by the offset
//   stretch HANDLE INDEX DX,DY,DZ   STRETCH: stretch point INDEX moved by the offset
//   snap HANDLE X,Y,Z               GRIP_STRETCH: the first grip (a part's origin) dragged to the point,
//   tap HANDLE X,Y,Z                where the part snaps onto the nearest open end, a tap onto the nearest
//   hanger HANDLE X,Y,Z             duct, a hanger under the nearest run
//   undo                            UNDO: the newest operation not yet undone is undone through the
//                                   drawing's undo (each undo goes one operation further back)
// Every number is a finite decimal number: a text that reads as an infinity or NaN, or as a number beyond
// the range of a double, is refused when the operation is checked.
#pragma once

#include <string>
#include <vector>

class AcDbDatabase;

// One operation as written: its words, and where it was written ("operation 2", "edit.txt line 4") for
// messages.
struct EditOperation
{
    std::vector<std::string> words;
    std::string where;
};

// The words of one operation's text.
std::vector<std::string> EditWords(const std::string& text);

// True when the operation is one of the above with the words it takes; false with the reason in words.
bool CheckEditOperation(const EditOperation& operation, std::string& reason);

// The operations applied to one open drawing, in order; it remembers those done and not undone.
class EditSession
{
public:
    explicit EditSession(AcDbDatabase& database) : m_database(database) {}

    // Runs a checked operation as one command of the editor (one undo group of the drawing). True with what
    // it did in words in result ("moved", "copied as 3A", "undid the move of 1F (operation 1)"); false with
    // the reason, when the drawing is not to be saved.
    bool Run(const EditOperation& operation, std::string& result);

private:
    bool Apply(const EditOperation& operation, std::string& result);
    bool Undo(std::string& result);
    bool Copy(const std::vector<std::string>& words, std::string& result);

    AcDbDatabase& m_database;
    std::vector<EditOperation> m_done;
};
