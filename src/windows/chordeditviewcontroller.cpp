// The chord editor.
#include "chordeditviewcontroller.h"

#include "chordeditview.h"
#include "chords.h"
#include "chordwindowcontext.h"
#include "chordwindowshost.h"
#include "log.h"
#include "windowclosekeys.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The base frets the popup offers, from the nut (item 0) up.
constexpr int highestBaseFret = 15;
constexpr QSize gridSize(300, 300);
constexpr QSize chordPreviewSize(120, 140);
constexpr QSize notesPreviewSize(120, 110);

} // namespace

// Builds a modal dialog that edits a copy of chord, or a new chord titled suggestedChordName when
// chord is empty; the chord library is only written when OK is pressed.
ChordEditViewController::ChordEditViewController(ChordWindowsHost &host, const std::optional<Chord> &chord,
                                                 const QString &suggestedChordName, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_chord(chord)
    , m_suggestedChordName(suggestedChordName)
    , m_titleTextField(new QLineEdit(this))
    , m_basefretPopup(new QComboBox(this))
    , m_chordPreview(new QLabel(this))
    , m_notesPreview(new QLabel(this))
    , m_chordEditView(new ChordEditView(this))
{
    setModal(true);
    // Item 0 stands for the nut, so a popup index equals its base fret: index 3 is fret 3.
    m_basefretPopup->addItem(tr("None"));
    for (int fret = 1; fret <= highestBaseFret; ++fret)
        m_basefretPopup->addItem(QString::number(fret));
    m_chordPreview->setFixedSize(chordPreviewSize);
    m_notesPreview->setFixedSize(notesPreviewSize);
    m_chordEditView->setFixedSize(gridSize);

    auto *form = new QFormLayout;
    form->addRow(tr("Title:"), m_titleTextField);
    form->addRow(tr("Base fret:"), m_basefretPopup);
    auto *previews = new QVBoxLayout;
    previews->addWidget(m_chordPreview);
    previews->addWidget(m_notesPreview);
    previews->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(m_chordEditView);
    body->addSpacing(16);
    body->addLayout(previews);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(body);
    layout->addWidget(buttons);
    WindowCloseKeys::install(*this);

    connect(buttons, &QDialogButtonBox::accepted, this, &ChordEditViewController::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change of base fret redraws the view's preview.
    connect(m_basefretPopup, &QComboBox::currentIndexChanged, m_chordEditView, &ChordEditView::updatePreview);

    // The view is given the previews, the popup and the title field first, then makes its buttons,
    // and only then receives a chord through refresh.
    m_chordEditView->setOutlets(m_chordPreview, m_notesPreview, m_basefretPopup, m_titleTextField);
    m_chordEditView->createButtons();
    refresh();
}

// The view edits a working copy, so m_chord stays the chord as the library held it, which ok()
// hands to replaceChord to find it.
void ChordEditViewController::refresh()
{
    setWindowTitle(m_chord ? tr("Edit Chord %1").arg(m_chord->title()) : tr("Add Chord"));
    Chord working;
    if (m_chord)
        working.updateFromChord(*m_chord);
    else
        working.setTitle(m_suggestedChordName);
    m_chordEditView->setChord(working);
}

// A title must be non-empty and free of any white space: "Am7" passes, "A m" and "" fail.
bool ChordEditViewController::isValidTitle(const QString &title)
{
    return !title.isEmpty() && std::none_of(title.begin(), title.end(), [](QChar c) { return c.isSpace(); });
}

void ChordEditViewController::ok()
{
    Chord edited = m_chordEditView->chord();
    // An unusable title leaves the dialog open and moves focus to the title field instead of
    // saving.
    if (!isValidTitle(edited.title())) {
        m_titleTextField->setFocus();
        return;
    }
    const Instrument &instrument = ChordWindowContext::instrument();
    Chords *library = ChordWindowContext::chords();
    if (m_chord) {
        Log::write(QStringLiteral("Updating chord %1 to %2")
                       .arg(m_chord->description(instrument), edited.description(instrument)));
        // The grid's chord is new: an edit of the frets keeps the favourite mark of its name.
        if (edited.title() == m_chord->title())
            edited.setFavorite(m_chord->favorite());
        // A chord the library no longer holds (it was reloaded meanwhile) is added, so the work is kept.
        if (library && !library->replaceChord(*m_chord, edited))
            library->addChord(edited);
    } else {
        Log::write(QStringLiteral("Adding chord %1").arg(edited.description(instrument)));
        if (library)
            library->addChord(edited);
    }
    // Both the update and the add paths end here, so the definitions are saved once per OK, and
    // only when a library exists.
    if (library)
        library->saveDefines();
    // The host is refreshed even without a library, then accept() closes the dialog.
    m_host.refreshChordLibrary();
    accept();
}
