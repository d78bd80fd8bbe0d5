#pragma once

#include <QTcpServer>

// Answers every request with a 200 whose body breaks off: the connection closes
// after a part of the announced length, as a dropped connection mid-reply does.
class CutOffHttpServer : public QTcpServer
{
public:
    CutOffHttpServer();
};
