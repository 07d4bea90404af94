// AcEditor and AcEditorReactor: the editor's events (drawings opened through the editor, commands). The
// editor is the host's event object itself: acedEditor() and acrxEvent() answer the same object, and an
// editor reactor added to it hears the application-wide events as well.
#pragma once

#include "rx/AcRxEvent.h"

class AcEditorReactor : public AcRxEventReactor
{
public:
    ACRX_DECLARE_MEMBERS(AcEditorReactor);
    ~AcEditorReactor() override;

    virtual void beginDwgOpen(const ACHAR* /*fileName*/) {}
    virtual void endDwgOpen(const ACHAR* /*fileName*/, AcDbDatabase*) {}
    virtual void beginClose(AcDbDatabase*) {}
    virtual void commandWillStart(const ACHAR* /*commandName*/) {}
    virtual void commandEnded(const ACHAR* /*commandName*/) {}
    virtual void commandCancelled(const ACHAR* /*commandName*/) {}
    virtual void commandFailed(const ACHAR* /*commandName*/) {}

protected:
    AcEditorReactor() = default;
};

class AcEditor : public AcRxEvent
{
public:
    ACRX_DECLARE_MEMBERS(AcEditor);
    AcEditor() = default;
    ~AcEditor() override;

    // Editor notifications go to the reactors that are editor reactors, in the order of addition.
    void fireBeginDwgOpen(const ACHAR* fileName);
    void fireEndDwgOpen(const ACHAR* fileName, AcDbDatabase* db);
    void fireBeginClose(AcDbDatabase* db);
    void fireCommandWillStart(const ACHAR* commandName);
    void fireCommandEnded(const ACHAR* commandName);
    void fireCommandCancelled(const ACHAR* commandName);
    void fireCommandFailed(const ACHAR* commandName);

private:
    template <class Notify> void FireEditor(Notify notify)
    {
        Fire(
            [&](AcRxEventReactor* r)
            {
                if (AcEditorReactor* editorReactor = AcEditorReactor::cast(r))
                    notify(editorReactor);
            });
    }
};

// The host's editor (ACED_EDITOR_OBJ in the system registry); null when absent.
#define acedEditor AcEditor::cast(acrxSysRegistry()->at(ACED_EDITOR_OBJ))
