#pragma once

#include "core/Clock.h"
#include "core/Color.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kt350 {

class Control; // a control of a window, seen through the small control interface

// One command for the instrument, waiting in or passing through the order queue.
struct TOrder {
    // 0 to be sent (again), 1 sent and waiting, 10 valid reply, 11 link lost, 14 abandoned
    int Status = 0;
    int Sender = 0;       // window id of the enqueuing window
    int TXTag = 0;        // handed back unchanged to the reply handler
    int TXFC = -1;        // set to -1 at enqueue; nothing reads it
    QByteArray TXData;    // the complete telegram as it goes on the wire
    int TXCount = 0;      // how often the telegram was written
    TDateTime RTCount = 0;// while Status is 1: the moment after which the reply counts as missing
    QString RXData;       // the reply body, ending with ";"
};

enum OrderStatus : int {
    OrderToSend = 0,
    OrderWaiting = 1,
    OrderDone = 10,
    OrderLinkLost = 11,
    OrderAbandoned = 14,
};

inline bool IsFinal(int status) { return status >= OrderDone; }

// One row of the operating-state table and of the fault table.
struct TStatus {
    int val = 0;
    QString text;
    TColor bcol = 0;
    TColor fcol = 0;
    TColor ledCol = 0;
};

// One measuring range of the ion channels.
struct TMessbereich {
    int iMaxIon = 0;
    QString sLabel;
    QStringList aGridLabels;
};

// Binds one device value to one control of a window.
struct TVComp {
    Control *CVC = nullptr;
    int CCalcType = 0;
    QString CIniKey;
    QString CIniBuffer;
    QString CKTBuffer;
    int CRXToken = 0;
};

// One get/set command and the values it carries.
struct TOrderTab {
    QString TX;
    QString RX;
    std::vector<int> TXVC;
    std::vector<int> RXVC;
};

// One line of the system-information list.
struct TSysInfo {
    QString sTX;
    QString sRX;
    int iTok = 0;
    QString sName;
    std::function<QString(const QString &)> ptr;
    int iCalcType = 0;
};

} // namespace kt350
