# Precompiled headers: most of the compile time of a file here goes into the Qt headers, so each
# kind of target parses them once and every file of it starts from that state. Only library and
# system headers go in (never the project's own): editing a project header recompiles the files that
# include it, not the precompiled state, and the precompiled state is the same in every clone.
#
# Four kinds, each compiled once and reused by every target of its kind (they share compile flags):
#   core         the core library, the simulator, kt350-sim and the benchmarks (QtCore only)
#   window       the widgets, the windows and the program (QtWidgets)
#   logic tests  the logic test programs (QtCore, QtTest, GoogleTest)
#   window tests the window test programs (QtWidgets, QtTest, GoogleTest)
option(KT350_PRECOMPILED_HEADERS "Precompile the Qt and standard headers" ON)

set(KT350_PCH_CORE
  <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QObject> <QRegularExpression> <QString> <QStringList>
  <QTimer>)
set(KT350_PCH_WINDOW ${KT350_PCH_CORE}
  <QApplication> <QFontMetrics> <QGridLayout> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
  <QPainter> <QPushButton> <QVBoxLayout> <QWidget>)
set(KT350_PCH_LOGIC_TESTS ${KT350_PCH_CORE}
  <QCoreApplication> <QTemporaryDir> <QTest> <gtest/gtest.h>)
set(KT350_PCH_WINDOW_TESTS ${KT350_PCH_WINDOW}
  <QTemporaryDir> <QTest> <gtest/gtest.h>)

# kt350_precompile(<target> <header list variable>): <target> compiles the headers.
function(kt350_precompile target headers)
  if(KT350_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${${headers}})
  endif()
endfunction()

# kt350_precompiled_from(<target> <owner>): <target> uses the headers compiled for <owner>.
function(kt350_precompiled_from target owner)
  if(KT350_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
