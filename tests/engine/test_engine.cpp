#include "engine/cypherengine.h"

#include <QtTest>

using namespace torvane;

class TestEngine : public QObject {
    Q_OBJECT
  private slots:
    void initializeFillsWheels();
};

void TestEngine::initializeFillsWheels() {
    CypherEngine engine({1, 2});
    engine.Initialize();
    QCOMPARE(engine.module().C(1)[0], std::string("L"));
}

QTEST_APPLESS_MAIN(TestEngine)
#include "test_engine.moc"
