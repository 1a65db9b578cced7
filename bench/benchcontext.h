// The application's settings and chord library for a benchmark, made as at start-up.
#pragma once

#include "appcontext.h"

#include <QString>

#include <memory>

class Prefs;

// Settings read as at start-up and their chord library filled, installed as the application context while the
// object lives, so that songs are drawn and printed with their chords.
class BenchContext : public AppContext
{
public:
    // A song folder given is set before the chords are read: its own chord definitions join them.
    explicit BenchContext(const QString &songFolder = QString());
    ~BenchContext() override;

    Prefs *prefs() override;
    Chords *chords() override;

private:
    std::unique_ptr<Prefs> m_prefs;
};
