#include "examrun/explanation_text.h"

#include "common/text_cipher.h"
#include "common/vbtext.h"

namespace quiz {

std::string resolveExplanation(TestData& testData, const std::string& enciphered) {
  // The current question holds its members deciphered already.
  const std::string plain =
      vb::trim(enciphered).empty() ? testData.current().explanation : cipher::decipher(enciphered);
  return testData.resolveText(plain);
}

}  // namespace quiz
