onstart
%S1% = input.hotspot pic.gif,10,10,100,100
message hot spot gave =%S1%=
%S2% = input.draganddrop board.gif,10,piece.gif,0,0,150,150
message drag and drop gave =%S2%=
end onstart
