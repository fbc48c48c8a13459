#pragma once

#include <QByteArray>

// The help and news pages that the client opens in the system browser.
namespace InfoPages {
QByteArray help();
QByteArray news(int week);
}
