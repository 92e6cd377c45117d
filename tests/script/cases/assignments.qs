// The accumulator: no precedence, the operator stays, "\" rounds both sides half to even and
// truncates; upper-case V and S only; "" and [empty] empty a text; texts are trimmed.
onstart
%V1% = 2 + 3 * 4
message %V1%
%V1% = 10 / 4
message %V1%
%V1% = 7 \ 2
message %V1%
%V1% = 2 3
message %V1%
%v1% = 5
message %V1%
%V2% = -7 \ 2
message %V2%
%V3% = 0.5
message %V3% and -%V3%
%V4% = 1E+16 * 1
message %V4%
%V5% = 2.5 \ 1
message %V5%
%V6% = abc + 4
message %V6%
%V7% = %V1% + %V3%
message %V7%
%S1% = text
%S1% = ""
%S2% = [empty]
%S3% =  padded  
message [%S1%][%S2%][%S3%]
%S4% = %V1% apples
message %S4%
end onstart
// expect: message |  | 20
// expect: message |  | 2.5
// expect: message |  | 3
// expect: message |  | 5
// expect: message |  | 5
// expect: message |  | -3
// expect: message |  | .5 and -.5
// expect: message |  | 1E+16
// expect: message |  | 2
// expect: message |  | 4
// expect: message |  | 5.5
// expect: message |  | [][][padded]
// expect: message |  | 5 apples
