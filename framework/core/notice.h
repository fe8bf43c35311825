#pragma once
// A small value a sender may pass as a notice's payload.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

/// A small value a sender may pass as a notice's payload; the fields it was not made with read as zero.
class Notice {
 public:
  Notice(bool b, int i, float f, glm::vec3 vector3, glm::quat quaternion)
      : m_bool(b), m_int(i), m_float(f), m_Vector3(vector3), m_Quaternion(quaternion) {}
  explicit Notice(bool b) : m_bool(b) {}
  explicit Notice(int i) : m_int(i) {}
  explicit Notice(float f) : m_float(f) {}
  explicit Notice(glm::vec3 vector3) : m_Vector3(vector3) {}
  explicit Notice(glm::quat quaternion) : m_Quaternion(quaternion) {}

  bool GetBool() const { return m_bool; }
  int GetInt() const { return m_int; }
  float GetFloat() const { return m_float; }
  glm::vec3 GetVector3() const { return m_Vector3; }
  glm::quat GetQuaternion() const { return m_Quaternion; }

  /// Payloads of true and false.
  static const Notice TRUE;
  static const Notice FALSE;

 private:
  bool m_bool = false;
  int m_int = 0;
  float m_float = 0;
  glm::vec3 m_Vector3{0, 0, 0};
  glm::quat m_Quaternion{1, 0, 0, 0};  // identity (w first)
};

// Defined after the class because Notice is still incomplete inside its own body; inline lets
// every file that includes this header share one object.
inline const Notice Notice::TRUE{true};
inline const Notice Notice::FALSE{false};
