/*
 * Decides which menu items may run from one snapshot of the application's state. A table maps
 * action object names to rules over CommandState::Inputs, and isAllowed lets through any name that
 * has no row. update asks the function given at construction for a fresh Inputs, enables each menu
 * action only if it has a command and its rule holds, and retitles the MIDI item. The table's keys
 * must equal the object names MainMenus gives its actions; a key that matches no action never
 * applies.
 */
#include "commandstate.h"

#include "mainmenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>

namespace {

using Rule = bool (*)(const CommandState::Inputs &);

// Needs a song with a chord text of its own that is not in Nashville numbers: a normal song in
// numbers, with hasSong and isNormalSong both true, still answers false.
bool transposable(const CommandState::Inputs &in)
{
    return in.hasSong && in.isNormalSong && !in.isNNS;
}

// Save and reset are offered only when transposing is possible at all and there is a transposition
// to keep or undo.
bool transposed(const CommandState::Inputs &in)
{
    return transposable(in) && in.transposeCanSave;
}

// The insert commands write into the editor's text, so the editor must be shown and hold the
// keyboard focus; a visible editor without focus answers false.
bool editorFocused(const CommandState::Inputs &in)
{
    return in.songEditVisible && in.editorHasFocus;
}

// Chords are offered as diagrams only in the song pane and never for a keyboard instrument.
bool chordsToShow(const CommandState::Inputs &in)
{
    return in.songViewVisible && in.hasSongChords && !in.keyboardInstrument;
}

bool sortable(const CommandState::Inputs &in)
{
    return in.canViewSort;
}

// Built once on first use. Captureless lambdas convert to the Rule function pointer, so named
// rules and inline ones share one table, and several actions can share one rule.
const QHash<QString, Rule> &rules()
{
    static const QHash<QString, Rule> table = {
        {QStringLiteral("actTransposeSave"), transposed},
        {QStringLiteral("actTransposeReset"), transposed},
        {QStringLiteral("actTransposeAllB"), transposable},
        {QStringLiteral("actTransposeAllSharp"), transposable},
        {QStringLiteral("actTransposeUp"), transposable},
        // Not over a PDF song or a note; a bar left open over one can still be put away.
        {QStringLiteral("actToggleTransposeToolbar"),
         [](const auto &in) { return !in.hasSong || in.isNormalSong || in.transposeToolbarShown; }},
        {QStringLiteral("actTransposeDown"), transposable},
        {QStringLiteral("actConvertToNNS"), [](const auto &in) { return in.hasSong && in.hasKey && !in.isNNS; }},
        {QStringLiteral("actConvertFromNNS"), [](const auto &in) { return in.hasSong && in.hasKey && in.isNNS; }},
        {QStringLiteral("actSetKey"), [](const auto &in) { return in.hasSong && in.isNormalSong; }},
        {QStringLiteral("actDuplicate"), [](const auto &in) { return in.hasSong && in.isNormalSong; }},
        {QStringLiteral("actInsertChord"), editorFocused},
        {QStringLiteral("actInsertComment"), editorFocused},
        {QStringLiteral("actInsertChorus"), editorFocused},
        {QStringLiteral("actInsertTab"), editorFocused},
        {QStringLiteral("actInsertHighlight"), editorFocused},
        {QStringLiteral("actInsertDefine"), editorFocused},
        {QStringLiteral("actInsertKey"), editorFocused},
        {QStringLiteral("actInsertPause"), editorFocused},
        {QStringLiteral("actInsertNewPage"), editorFocused},
        {QStringLiteral("actInsertGrid"), editorFocused},
        {QStringLiteral("actInsertImage"), editorFocused},
        {QStringLiteral("actConvertTabToChordpro"), editorFocused},
        {QStringLiteral("actNextSong"), [](const auto &in) { return in.hasNextSong; }},
        {QStringLiteral("actPrevSong"), [](const auto &in) { return in.hasPrevSong; }},
        {QStringLiteral("actShowSongChords"), chordsToShow},
        {QStringLiteral("actChordDiagrams"), chordsToShow},
        {QStringLiteral("actStartStopAutoScroll"),
         [](const auto &in) { return in.songViewVisible && in.canAutoScroll; }},
        {QStringLiteral("actAutoScrollSave"),
         [](const auto &in) { return in.songViewVisible && in.autoScrollCanSave; }},
        {QStringLiteral("actDeleteSongs"), [](const auto &in) { return in.songListShown; }},
        {QStringLiteral("actChangeCategory"), [](const auto &in) { return in.songListShown; }},
        {QStringLiteral("actSortByTitle"), sortable},
        {QStringLiteral("actSortBySubtitle"), sortable},
        {QStringLiteral("actSortByKey"), sortable},
        {QStringLiteral("actSortByDate"), sortable},
        {QStringLiteral("actRestoreLayout"), [](const auto &in) { return in.canRestoreLayout; }},
        {QStringLiteral("actLinkWithMusic"), [](const auto &in) { return in.hasSong; }},
        {QStringLiteral("actPlayMusic"), [](const auto &in) { return in.hasSong; }},
        {QStringLiteral("actSkipMusicForward"), [](const auto &in) { return in.hasMusic; }},
        {QStringLiteral("actSkipMusicBackward"), [](const auto &in) { return in.hasMusic; }},
    };
    return table;
}

} // namespace

// gather is not called here, only at each update; menus must outlive this object.
CommandState::CommandState(MainMenus &menus, std::function<Inputs()> gather)
    : m_menus(menus)
    , m_gather(std::move(gather))
{}

bool CommandState::isAllowed(const QString &actionName, const Inputs &inputs)
{
    // value() answers a null Rule for a name missing from the table.
    const Rule rule = rules().value(actionName);
    // A missing rule allows the action: actQuit has no row, so it answers true.
    return !rule || rule(inputs);
}

QString CommandState::midiTitle(const Inputs &inputs)
{
    // MIDI off, or on with no connections, keeps the plain title; on with connections named
    // "Piano" gives "MIDI (Piano)".
    if (!inputs.midiOn || inputs.midiConnections.isEmpty())
        return QCoreApplication::translate("CommandState", "MIDI");
    return QCoreApplication::translate("CommandState", "MIDI (%1)").arg(inputs.midiConnections);
}

void CommandState::update()
{
    // Gathered once, so every rule in this pass sees the same state.
    const Inputs inputs = m_gather();
    // An action without a command stays disabled whatever its rule says.
    for (QAction *action : m_menus.actions())
        action->setEnabled(m_menus.hasCommand(action) && isAllowed(action->objectName(), inputs));
    // action() logs a missing name and answers null, and the title is then left unchanged.
    if (QAction *midi = m_menus.action(QStringLiteral("actToggleMIDI")))
        midi->setText(midiTitle(inputs));
}
