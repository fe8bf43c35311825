#pragma once
// The generic base of the game's A/B records: one record per class T, made on first use, which
// reads its test's text from the A/B test centre client and keeps typed values with their rules.
#include <memory>
#include <string>

/// The JSON text of a test's entries as the run's A/B client answers now.
std::string ReadABTestText(int id);

template <class T>
class BaseABTest {
 public:
  virtual ~BaseABTest() = default;

  /// The record of the run, made through T's parameterless constructor and read on first use.
  static T& Instance() {
    static const std::unique_ptr<T> instance = [] {
      auto made = std::make_unique<T>();
      made->Init();
      return made;
    }();
    return *instance;
  }

  /// The test id.
  virtual int ID() const = 0;
  /// Reads the record's values; the first use runs it.
  virtual void Init() = 0;
  /// Asks for the test's text, keeps it as ABJson and returns it.
  virtual std::string getABData() {
    m_json = ReadABTestText(ID());
    return m_json;
  }
  /// Reads the record's values again (the run's first reading is the one the game keeps).
  virtual void Reset() { Init(); }

  /// The text last read.
  const std::string& ABJson() const { return m_json; }

 protected:
  std::string m_json;
};
