/*
 * Test scaffolding for the manual mode window. FakeManualModeView stands in for the window: it
 * keeps one FakeControl per Mc, plus the LEDs, a 9 by 3 grid and the status line, as public
 * members that tests read and set. ManualModeWorld builds a program on a fake serial port with a
 * fixed clock and opens a ManualModeLogic over that view. Through take(), a test collects the
 * telegrams the logic has queued.
 */
#pragma once

#include "core/Cp1252.h"
#include "core/ProgramState.h"
#include "link/Telegram.h"
#include "service/ManualModeLogic.h"
#include "support/FakeControl.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace kt350::test {

// The manual mode window's controls as plain members.
struct FakeManualModeView final : ManualModeView {
    struct Led {
        bool lit = false;
        TColor colour = 0;
    };

    FakeManualModeView() { reset(); }

    // A new window's controls.
    void reset()
    {
        // Clears every LED, grid cell and the status, then replaces each control with a new
        // FakeControl of the kind KindOf picks.
        leds = {};
        grid = {};
        statusText.clear();
        statusError = false;
        for (int i = 0; i < kMcCount; ++i)
            controls[static_cast<size_t>(i)] = std::make_unique<FakeControl>(KindOf(static_cast<Mc>(i)));
    }

    static ControlKind KindOf(Mc which)
    {
        switch (which) {
        case Mc::labIonNeg:
        case Mc::labIonPos:
            return ControlKind::Label;
        case Mc::tsMBNeg:
        case Mc::tsMBPos:
            return ControlKind::TextSpin;
        default:
            break;
        }
        const int i = static_cast<int>(which);
        // Relies on eDACPosAus to eDACNegEin and eInkPOff0 to eInkNOff7 being consecutive in Mc.
        // Any Mc not named here becomes a button.
        const bool edit = which == Mc::eOutPos || which == Mc::eOutNeg || which == Mc::eWartezeit
                          || (i >= static_cast<int>(Mc::eDACPosAus) && i <= static_cast<int>(Mc::eDACNegEin))
                          || (i >= static_cast<int>(Mc::eInkPOff0) && i <= static_cast<int>(Mc::eInkNOff7));
        return edit ? ControlKind::Edit : ControlKind::Button;
    }

    FakeControl &fake(Mc which) { return *controls[static_cast<size_t>(which)]; }
    Control &control(Mc which) override { return fake(which); }
    void showStatus(const QString &text, bool error) override
    {
        statusText = text;
        statusError = error;
    }
    void setLed(ManualLed led, bool lit, TColor colour) override { leds[static_cast<size_t>(led)] = {lit, colour}; }
    void setGridCell(int row, int column, const QString &text) override { grid[static_cast<size_t>(row)][static_cast<size_t>(column)] = text; }
    QString gridCell(int row, int column) const override { return grid[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

    std::array<std::unique_ptr<FakeControl>, kMcCount> controls;
    std::array<Led, 3> leds{};
    std::array<std::array<QString, 3>, 9> grid;
    QString statusText;
    bool statusError = false;
};

// One manual mode window with its program; the test plays the dispatcher and the main window.
struct ManualModeWorld {
    ManualClock clock{EncodeDateTime(2026, 3, 15, 9, 30, 12)};
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    FakeManualModeView view;
    // Declared last, so it is destroyed before the view and program it was built over.
    std::unique_ptr<ManualModeLogic> logic;

    explicit ManualModeWorld(bool online = true)
    {
        state.DeviceOnline = online;
        open();
    }

    // Opens the window (again): a new logic over the same program.
    void open()
    {
        // The old logic goes first, before the controls it was given are replaced.
        logic.reset();
        view.reset();
        logic = std::make_unique<ManualModeLogic>(world, view);
        state.WindowOpen[WinManualMode] = true;
        // Shown runs the window's opening, which may queue telegrams; tests call take() to discard
        // them.
        logic->Shown();
    }

    FakeControl &c(Mc which) { return view.fake(which); }

    // The command texts queued since the last call, taken from the queue.
    QStringList take()
    {
        QStringList out;
        for (const TOrder &o : state.OrderQueue) {
            QString body = FromCp1252(o.TXData);
            body.chop(7); // five checksum digits, CR LF
            // With the checksum and line end gone, a trailing ';' is dropped too, so
            // "SHV;1;2048;1985;" reads "SHV;1;2048;1985".
            if (body.endsWith(QLatin1Char(';')))
                body.chop(1);
            out << body;
        }
        state.OrderQueue.clear();
        return out;
    }
};

} // namespace kt350::test
