// The editor's event object and the base editor reactor.
#include "rx/AcEditor.h"

#include "rx/AcRxClass.h"

// Turns each editor event into a call of the matching AcEditorReactor method. Every fire method
// wraps that call in a lambda and hands it to FireEditor, which casts each reactor it is given and
// skips those that are not editor reactors. The lambdas capture the parameters by reference, so
// they are usable only while the fire method is still running.
ACRX_NO_CONS_DEFINE_MEMBERS(AcEditorReactor, AcRxEventReactor)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEditor, AcRxEvent)

AcEditorReactor::~AcEditorReactor() = default;

AcEditor::~AcEditor() = default;

void AcEditor::fireBeginDwgOpen(const ACHAR* fileName)
{
    FireEditor([&](AcEditorReactor* r) { r->beginDwgOpen(fileName); });
}

void AcEditor::fireEndDwgOpen(const ACHAR* fileName, AcDbDatabase* db)
{
    FireEditor([&](AcEditorReactor* r) { r->endDwgOpen(fileName, db); });
}

void AcEditor::fireBeginClose(AcDbDatabase* db)
{
    FireEditor([&](AcEditorReactor* r) { r->beginClose(db); });
}

void AcEditor::fireCommandWillStart(const ACHAR* commandName)
{
    FireEditor([&](AcEditorReactor* r) { r->commandWillStart(commandName); });
}

void AcEditor::fireCommandEnded(const ACHAR* commandName)
{
    FireEditor([&](AcEditorReactor* r) { r->commandEnded(commandName); });
}

void AcEditor::fireCommandCancelled(const ACHAR* commandName)
{
    FireEditor([&](AcEditorReactor* r) { r->commandCancelled(commandName); });
}

void AcEditor::fireCommandFailed(const ACHAR* commandName)
{
    FireEditor([&](AcEditorReactor* r) { r->commandFailed(commandName); });
}
