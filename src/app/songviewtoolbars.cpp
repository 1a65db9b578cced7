// The song pane's four toolbars: how they are made, which one is shown, and how it slides in above the song.
#include "songviewviewcontroller.h"

#include "metronomeflashview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

// Each builder makes its controls and wraps them with makeToolbar, so all four toolbars start
// hidden until initToolbar shows one.
void SongViewViewController::buildToolbars()
{
    buildTransposeToolbar();
    buildAutoScrollToolbar();

    buildAudioToolbar();

    buildMetronomeToolbar();
}

// The frame is a child of the layout-less container, so it is placed only by initToolbar and
// layoutContainer. Its row holds the controls, then a stretch, then a close button that hides
// whichever toolbar is shown.
QWidget *SongViewViewController::makeToolbar(const QString &name, const QList<QWidget *> &controls)
{
    auto *toolbar = new QFrame(m_songContainerView);
    toolbar->setObjectName(name);
    toolbar->setFrameShape(QFrame::StyledPanel);
    toolbar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(6, 3, 6, 3);
    for (QWidget *control : controls)
        row->addWidget(control);
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("×"));
    close->setFlat(true);
    close->setToolTip(tr("Hide"));
    connect(close, &QPushButton::clicked, this, &SongViewViewController::hideToolbar);
    row->addWidget(close);
    // Sized to its hint while hidden; its height at placement is read from sizeHint again.
    toolbar->resize(toolbar->sizeHint());
    toolbar->hide();
    return toolbar;
}

void SongViewViewController::setButtonTitles()
{
    m_saveAutoScrollButton->setText(tr("Save"));
    m_startAutoScrollButton->setText(tr("Start"));
    m_stopAutoScrollButton->setText(tr("Stop"));
    m_saveTransposeButton->setText(tr("Save"));
    m_metronomeSaveButton->setText(tr("Save"));
    m_forwardButton->setText(tr(">>"));
    m_backwardButton->setText(tr("<<"));
    m_allbTransposeButton->setText(tr("All ♭"));
    m_allsharpTransposeButton->setText(tr("All ♯"));
}

bool SongViewViewController::isShown(const QWidget *toolbar) const
{
    // A null toolbar counts as hidden.
    return toolbar && !toolbar->isHidden();
}

QWidget *SongViewViewController::shownToolbar() const
{
    // Checked in this fixed order; initToolbar hides all four before showing one, so at most one
    // is found.
    for (QWidget *toolbar : {m_transposeToolbar, m_autoScrollToolbar, m_audioPlayToolbar, m_metronomeToolbar}) {
        if (isShown(toolbar))
            return toolbar;
    }
    return nullptr;
}

bool SongViewViewController::showsToolbar() const
{
    return transposeToolbarVisible() || autoScrollToolbarVisible() || audioToolbarVisible();
}

void SongViewViewController::toggleToolbar(QWidget *toolbar)
{
    // Clicking the shown toolbar's control hides it; any other toolbar is replaced by this one.
    initToolbar(isShown(toolbar) ? nullptr : toolbar);
}

void SongViewViewController::hideToolbars()
{
    // Only when one is shown, so no slide starts for nothing.
    if (shownToolbar())
        initToolbar(nullptr);
}

void SongViewViewController::showAudioToolbar()
{
    initToolbar(m_audioPlayToolbar);
    setAudioSpeedPopup();
}

void SongViewViewController::mainToolbarSelected(int segment)
{
    // Segment 0 is transposition and 1 is auto scroll; other segments change nothing.
    if (segment == 0)
        initToolbar(m_transposeToolbar);
    else if (segment == 1)
        initToolbar(m_autoScrollToolbar);
}

void SongViewViewController::initToolbar(QWidget *toolbar)
{
    // Read before everything is hidden below, to know whether this opens the first toolbar.
    const bool noneShownBefore = !shownToolbar();
    // A slide still running would animate the same geometries as the new group.
    if (m_slide)
        m_slide->stop();
    for (QWidget *shown : {m_transposeToolbar, m_autoScrollToolbar, m_audioPlayToolbar, m_metronomeToolbar})
        shown->hide();

    const int width = m_songContainerView->width();
    const int height = m_songContainerView->height();
    const int toolbarHeight = toolbar ? toolbar->sizeHint().height() : 0;
    auto *group = new QParallelAnimationGroup(this);
    m_slide = group;
    // With a toolbar 30 high in a 400-high container, the toolbar slides from y = -30 to 0 and the
    // song moves to (0, 30) at height 370. With no toolbar, the height is 0 and the views slide
    // back up.
    if (toolbar) {
        // From just above the visible area down into place.
        toolbar->setGeometry(0, -toolbarHeight, width, toolbarHeight);
        toolbar->show();
        toolbar->raise();
        addSlide(*group, toolbar, QRect(0, 0, width, toolbarHeight));
    }
    const QRect songArea(0, toolbarHeight, width, height - toolbarHeight);
    addSlide(*group, m_songScrollView, songArea);
    addSlide(*group, m_pdfScrollView, songArea);
    // The flash strip keeps its own height and only moves down under the toolbar.
    addSlide(*group, m_metronomeFlashView, QRect(0, toolbarHeight, width, m_metronomeFlashView->height()));
    // The group deletes itself and its animations once finished or stopped.
    group->start(QAbstractAnimation::DeleteWhenStopped);

    // Only the first toolbar to appear scrolls the song to its top; the call is dropped if another
    // song is shown by then.
    if (toolbar && noneShownBefore)
        afterDelayForSameSong(450, [this] { scrollToTop(); });
}

void SongViewViewController::addSlide(QParallelAnimationGroup &group, QWidget *widget, const QRect &to)
{
    // No start value is set, so each animation runs from the widget's current geometry. It is
    // owned by the group.
    auto *animation = new QPropertyAnimation(widget, "geometry", &group);
    animation->setDuration(toolbarSlideMs);
    animation->setEndValue(to);
    group.addAnimation(animation);
}

void SongViewViewController::layoutContainer()
{
    // A resize places everything at once; a slide under way would only fight it.
    if (m_slide)
        m_slide->stop();
    const int width = m_songContainerView->width();
    const int height = m_songContainerView->height();
    // The toolbar and views get the end positions a slide would have reached, with no animation.
    QWidget *toolbar = shownToolbar();
    const int toolbarHeight = toolbar ? toolbar->sizeHint().height() : 0;
    if (toolbar)
        toolbar->setGeometry(0, 0, width, toolbarHeight);
    const QRect songArea(0, toolbarHeight, width, height - toolbarHeight);
    m_songScrollView->setGeometry(songArea);
    m_pdfScrollView->setGeometry(songArea);
    m_missingSongLabel->setGeometry(songArea);
    m_metronomeFlashView->setGeometry(0, toolbarHeight, width, m_metronomeFlashView->height());
}
